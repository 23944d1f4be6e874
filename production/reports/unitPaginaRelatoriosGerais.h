#pragma once

// The "Relatórios Gerais" page (TabSheet27): the production of one competence
// as three workbooks (monthly production, ambulatory morbidity by age band,
// billing estimate) and as two printed reports (morbidity, billing estimate).
// Workbooks and reports are written into the folder "relatorios" of the
// program folder and opened with the desktop's program for them. Their rows
// come from TConsultasRelatorios; the page lays them out.

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TRelatorio;
class TfrmPrincipal;

class TPaginaRelatoriosGerais : public QWidget {
    Q_OBJECT

public:
    // The page goes into this slot of the window's page control (the tag of
    // item 13 "Relatórios Gerais" of the "Exportação" bar).
    static constexpr int indicePagina = 30;

    explicit TPaginaRelatoriosGerais(TfrmPrincipal& janela, QWidget* parent = nullptr);
    ~TPaginaRelatoriosGerais() override;

    // "1-janeiro" ... "12-dezembro".
    static QStringList itensMes();
    // "JANEIRO" ... "DEZEMBRO"; empty outside 1..12.
    static QString nomeMes(int mes);

    // Generators: month and year as the page gives them (texts).
    void gerarPlanilhaMorbidadeAmbulatorial(const QString& mes, const QString& ano);
    void gerarPlanilhaEstimativaDeFaturamento(const QString& mes, const QString& ano);
    void gerarPlanilhaProducaoMensal(const QString& mes, const QString& ano);

    // The buttons.
    void btnCarregarPlanilhaExportacaoDaProducaoClick();
    void btnCarregarPlanilhaMorbidadeAmbulatorialClick();
    void btnCarregarPlanilhaEstimativaDeFaturamentoClick();
    void btnCarregarRelatorioMorbidadeAmbulatorialClick();
    void btnCarregarRelatorioEstimativaDeFaturamentoClick();
    // "Voltar": the permissions again and the home page.
    void JvXPButton50Click();

    // The path of the last workbook or report written (empty when none was).
    QString ultimoArquivo() const { return m_ultimoArquivo; }

private:
    void montarTela();
    QGroupBox* montarGrupo(const QString& nome, const QString& titulo, const QString& dica, QLineEdit*& ano,
                           QComboBox*& mes, const QList<QWidget*>& extras, const QList<QPushButton*>& botoes);
    // The handler's checks and the month/year read from its combo and edit.
    void lerCompetencia(QComboBox* combo, QLineEdit* edit, QString& mes, QString& ano);
    // Title cell (1, 1): municipality, today's weekday and date.
    static QString tituloMunicipio(const QString& municipio);
    // A printed report laid out by montar, written under the name and opened.
    void exibirRelatorio(const QString& nome, const std::function<void(TRelatorio&)>& montar);

    TfrmPrincipal& janela;
    QString m_ultimoArquivo;

    QLineEdit* edtAnoCompetenciaExportacaoDaProducao = nullptr;
    QComboBox* cbMesCompetenciaExportacaoDaProducao = nullptr;
    QLineEdit* edtAnoCompetenciaMorbidadeAmbulatorial = nullptr;
    QComboBox* cbMesCompetenciaMorbidadeAmbulatorial = nullptr;
    QLineEdit* edtCNESMorbidadeAmbulatorial = nullptr;
    QLineEdit* edtCBOMorbidadeAmbulatorial = nullptr;
    QLineEdit* edtAnoCompetenciaEstimativaDeFaturamento = nullptr;
    QComboBox* cbMesCompetenciaEstimativaDeFaturamento = nullptr;
};
