#pragma once

// The statements of the production's workbooks and printed reports (the
// "Relatórios Gerais" page and the dynamic report pages) and the reading of
// their rows through the report data module. The pages ask for the rows and
// lay them out; they build no statement.
//
// Every value is bound. The columns of a dynamic report are names from the
// page's fixed list, never text typed by the user.

#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class TConsultasRelatorios {
public:
    using Linhas = std::vector<QSqlRecord>;

    // The database a printed report reads from (the INI's settings): a
    // connection of the report's own, opened as the shared one is and closed
    // again once the rows are read. An incomplete INI leaves the database
    // empty and the connection fails with the driver's reason.
    struct Banco {
        QString database;
        QString hostname;
        int porta = 0;
    };

    // The seven age bands of the morbidity, in order: the column each count
    // comes in and its header.
    struct Banda {
        const char* coluna;
        const char* cabecalho;
    };
    static const std::vector<Banda>& bandas();

    // The workbooks of one competence, read on the shared connection:
    // attendances that agree in every value but the quantity make one line.
    static Linhas producaoMensal(int mes, int ano);
    // By establishment, occupation and CID, with the counts of the seven age
    // bands; only the CNES and the CBO given when they are not empty.
    static Linhas morbidade(int mes, int ano, const QString& cnes, const QString& cbo);
    // By municipality, establishment and procedure, with quantity and total.
    static Linhas estimativaFaturamento(int mes, int ano);

    // The printed reports of the same data, on their own connection; the
    // billing estimate also names the establishment by its corporate name.
    static Linhas relatorioMorbidade(const Banco& banco, int mes, int ano, const QString& cnes, const QString& cbo);
    static Linhas relatorioEstimativaFaturamento(const Banco& banco, int mes, int ano);

    // A dynamic report: the key (cod) and the columns asked for of every row
    // of the table (mapa_atendimento_consolidado or mapa_atendimento_indiv)
    // that matches the filters given; the others are left out.
    enum class Ordem { DaTabela, Crescente, Decrescente };
    struct FiltrosDinamico {
        int ano = 0;
        std::optional<int> mes;
        QString cnes;
        QString programa;
        QString procedimento;
        QString sexo;
        Ordem ordem = Ordem::DaTabela;
    };
    static Linhas relatorioDinamico(bool consolidado, const QStringList& colunas, const FiltrosDinamico& filtros);
};
