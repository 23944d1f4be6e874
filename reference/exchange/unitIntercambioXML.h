#pragma once

// The CBO and procedure tables passed between installations as data-packet
// files (core/unitPacoteDados.h) in the folder "exportacao" of the program:
// "CBO.xml" (every column of cbo) and "Procedimentos.xml" (twelve columns of
// procedimento).
//
// An import reads the whole file and checks it (a data packet, the table's
// columns, numbers where numbers belong) before touching the table, then
// changes the table in one transaction: a row that fails undoes the whole
// import, and the failures come back together in one ErroImportacao.

#include <QString>
#include <stdexcept>

// Rows of an import that the database refused; nothing was imported.
class ErroImportacao : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TIntercambioXML {
public:
    // Write the file into pastaExportacao() (made when missing), replacing one
    // of the same name; return the file's path. Throw std::exception
    // (ErroPacote, ErroBanco) with the reason when they cannot.
    static QString exportarCBO();
    static QString exportarProcedimentos();

    // Replace the table by the file's rows; return how many rows the file had.
    // ErroPacote: the file is no packet of that table or holds a value of the
    // wrong kind (the table untouched). ErroImportacao or ErroBanco: the
    // database refused (everything undone).
    // CBO: every occupation goes and the file's are inserted.
    static int importarCBO(const QString& arquivo);
    // Procedures: one in the file and in the table gets the file's columns and
    // keeps the others (total value, financing, flags, group and subgroup);
    // one only in the file is inserted with group and subgroup from its code;
    // one only in the table goes.
    static int importarProcedimentos(const QString& arquivo);
};
