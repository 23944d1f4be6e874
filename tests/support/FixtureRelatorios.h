#pragma once

#include "tests/support/AmbienteTeste.h"
#include "tests/support/PlanilhaLida.h"
#include "core/ui/unitPrincipal.h"

#include <QString>
#include <QStringList>
#include <memory>

class QComboBox;
class QLineEdit;

// A main window with its pages over a test database that holds two health
// posts of Maceió (one naming the municipality with its check digit, one
// without), two procedures with their values, an occupation and a disease.
// Attendances are written row by row with inserir().
class TesteRelatorios : public TesteComBanco {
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

    void SetUp() override;
    void TearDown() override;

    void inserir(const Atendimento& atendimento);

    template <class T>
    T* controle(const QString& nome) const
    {
        T* encontrado = janela->findChild<T*>(nome);
        EXPECT_NE(encontrado, nullptr) << nome.toStdString();
        return encontrado;
    }
    QLineEdit* edit(const char* nome) const;
    QComboBox* combo(const char* nome) const;
    void clicar(const char* botao);
    // Types into an edit as the user does (its key filter applies).
    void digitar(const char* nome, const QString& texto);
    void escolher(const char* nomeCombo, const QString& item);

    // The files written into the program's "relatorios" folder.
    QStringList arquivosRelatorios() const;
    // The last document handed to the opener, read as a workbook.
    PlanilhaLida planilhaAberta() const;
    // The text of a PDF (pdftotext, layout kept); empty when it cannot be read.
    static QString textoPDF(const QString& caminho);
    QStringList textosMostrados() const;

    std::unique_ptr<TfrmPrincipal> janela;
};
