#pragma once

#include "tests/support/PlanilhaLida.h"
#include "tests/support/TesteComJanela.h"

#include <QString>
#include <QStringList>

// The main window with its pages over a test database that holds two health
// posts of Maceió (one naming the municipality with its check digit, one
// without), two procedures with their values, an occupation and a disease.
// Attendances are written row by row with inserir().
class TesteRelatorios : public TesteComJanela {
protected:
    static inline const QString postoAlfa = QStringLiteral("2700011");
    static inline const QString postoBeta = QStringLiteral("2700021");
    // R$ 10,50 and R$ 3,33 (values kept in hundredths).
    static inline const QString procA = QStringLiteral("0399990010");
    static inline const QString procB = QStringLiteral("0399990020");
    static inline const QString cbo = QStringLiteral("999901");
    static inline const QString cid = QStringLiteral("X001");
    static inline const QString cnsProfissional = QStringLiteral("980016287390004");

    struct Atendimento {
        int cod = 0;
        QString cnes = postoAlfa;
        QString nome = QStringLiteral("MARIA DA SILVA");
        QString sexo = QStringLiteral("F");
        int idade = 30;
        QString procedimento = procA;
        QString cbo = TesteRelatorios::cbo;
        QString cid = TesteRelatorios::cid;
        int quantidade = 1;
        int mes = 3;
        int ano = 2011;
        QString cnsPaciente = QStringLiteral("898001160660008");
        QString dataAtendimento = QStringLiteral("04/03/2011");
        QString codPrograma = QStringLiteral("1");
        QString codTipoAtendimento = QStringLiteral("01");
    };

    // The rows above, in place before the pages are built.
    void iniciarJanela() override;

    void inserir(const Atendimento& atendimento);

    // The files written into the program's "relatorios" folder.
    QStringList arquivosRelatorios() const;
    // The last document handed to the opener, read as a workbook.
    PlanilhaLida planilhaAberta() const;
    // The text of a PDF (pdftotext, layout kept); empty when it cannot be read.
    static QString textoPDF(const QString& caminho);
    QStringList textosMostrados() const;
};
