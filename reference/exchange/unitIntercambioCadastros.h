#pragma once

// The professional and establishment tables passed between installations as
// data-packet files in the folder "exportacao" of the program:
// "Profissional_e_Profissional_CNES_CBO.xml" (one row a link of a
// professional, a professional without links in one row of his own) and
// "EstabelecimentoSaude.xml" (every column of every establishment).
//
// An import reads and checks the whole file before it touches a table and
// then runs as one transaction: a row the database refuses undoes it all and
// the exception says why.

#include <QString>
#include <functional>

class TIntercambioCadastros {
public:
    static const QString arquivoProfissionais;
    static const QString arquivoEstabelecimentos;

    // The file's path; throws std::exception with the reason when it cannot be
    // written. False (nothing written) when there is no professional.
    static bool exportarProfissionais(QString* caminho);
    static QString exportarEstabelecimentos();

    // Reports the rows done, after each one, out of the total.
    using Progresso = std::function<void(int feitas, int total)>;

    // Professionals saved, matched on the CNS: a professional whose CNS is
    // stored keeps his code here and takes the file's name, council and CPF;
    // a new one takes the file's code unless a professional here has it, then
    // the next free one. Each link goes to the professional of its row's CNS.
    // Nothing is deleted. Returns the rows of the file. The file is refused
    // whole, naming the record, for a CNS or CPF the register page would not
    // take, a text longer than its column, or a link to an establishment or
    // an occupation not stored here.
    static int importarProfissionais(const QString& arquivo, const Progresso& progresso = {});
    // Every establishment replaced by the file's rows. Returns the rows. The
    // file is refused whole for a CNES given twice, a text longer than its
    // column, or when it lacks an establishment that professionals are
    // linked to (each such CNES named with its professionals).
    static int importarEstabelecimentos(const QString& arquivo);
};
