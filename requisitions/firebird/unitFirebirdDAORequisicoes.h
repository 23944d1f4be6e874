#pragma once

#include "core/db/unitFirebirdDAO.h"
#include "reference/model/unitProcedimento.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>

class QProgressBar;

// What the Firebird DAOs of the requisitions share: how their values go into
// a statement and how the procedures of a requisition are read and written.
class TFirebirdDAORequisicoes : protected TFirebirdDAO {
protected:
    // The procedures of a requisition kept in tabela (one of the DAOs' own
    // tables), by position when ordenados: each looked up in the procedure
    // table, with its position (0 where none was written); codes no longer
    // there are skipped.
    Lista<TProcedimento> lerProcedimentos(const QString& tabela, const QString& codigo, const QString& tipo,
                                          bool ordenados);
    // Deletes them; true when there were any.
    bool deletarProcedimentos(const QString& tabela, const QString& codigo, const QString& tipo);

    // One insert a procedure, each committed alone; valores gives the values
    // of one procedure. A failing insert is undone alone; with
    // pararNaFalha the loop ends there and answers 0, else it goes on.
    // Answers the number of procedures inserted.
    int inserirCadaProcedimento(const Lista<TProcedimento>& procedimentos, const QStringList& linhas,
                                const std::function<Parametros(const TProcedimento&)>& valores,
                                bool pararNaFalha);

    // The gauge made ready for the rows of the table: minimum and position 0,
    // maximum the count of its rows.
    void prepararMedidor(QProgressBar* medidor, const QString& tabela);
    // One row read: the gauge advances and the interface handles what is pending.
    static void avancarMedidor(QProgressBar* medidor);
};

// A requisition's number and kind as :codigo and :tip_requisicao, and the
// conditions on them of the requisition tables and of their procedure tables.
Parametros chaveRequisicao(const QString& codigo, const QString& tipo);
extern const QString porNumeroETipo;
extern const QString procedimentosPorNumeroETipo;
// A competence typed as MM/AAAA, stored as MMAAAA.
QString semBarras(const QString& competencia);
// A date bound as a date; an empty date as null.
QVariant dataOuNula(const QDate& data);
// "coluna LIKE" a pattern bound whole, wide enough for anything typed.
QString padraoLike(const QString& coluna, const QString& placeholder);
// A date column; an empty column gives an empty date.
QDate data(const QSqlRecord& registro, const char* coluna);
