#pragma once

#include "production/model/unitAtendimentoIndividualizado.h"
#include "tests/support/AmbienteTeste.h"

#include <vector>

// The rows the production rules look at: two race codes, four procedures
// with their registration instruments, a dental speciality centre and a
// health post; and an individualized attendance to save.
struct DadosProducao {
    static inline const QString ceo = QStringLiteral("9820011");
    static inline const QString posto = QStringLiteral("9820021");
    // Instruments: "02" alone; "01" and "02"; "01" alone; odontology "02" alone.
    static inline const QString procIndividualizado = QStringLiteral("0301010072");
    static inline const QString procAmbos = QStringLiteral("0301010080");
    static inline const QString procConsolidado = QStringLiteral("0101010010");
    static inline const QString procOdonto = QStringLiteral("0307010015");
    static inline const QString cnsProfissional = QStringLiteral("980016287390004");

    // Puts the rows into the test's database.
    static void inserirDados(AmbienteTeste& ambiente);
    // The procedures' rows, as the national table gives them, that a file
    // naming them needs to be imported.
    static void registrarProcedimentos(AmbienteTeste& ambiente, const QStringList& codigos);

    // A procedure as the entry pages look it up: its row (any age and sex,
    // no age check), its registration instrument and, when given, the one
    // occupation that may record it.
    struct ProcedimentoDigitavel {
        QString codigo, grupo, subgrupo, registro, cbo;
    };
    static void cadastrarProcedimentos(AmbienteTeste& ambiente, const std::vector<ProcedimentoDigitavel>& procedimentos);
    // An individualized attendance of 03/2010 with every field filled, no code.
    static TAtendimentoIndividualizado atendimento(const QString& nome = QStringLiteral("MARIA DA SILVA"));
    // Saves it and gives back its code; the test fails when nothing was saved.
    static int gravar(const TAtendimentoIndividualizado& atendimento);
    // A definitive CNS of those first eleven digits that the checks accept.
    static QString cnsValido(const QString& pis);
};

// A test database with those rows.
class TesteProducao : public TesteComBanco, protected DadosProducao {
protected:
    void SetUp() override;

    int contar(const QString& condicao = QStringLiteral("1 = 1"));
};
