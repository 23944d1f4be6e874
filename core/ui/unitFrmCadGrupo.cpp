/*
 * Edits the description of an access group, either a new one or the one handed over in grupo. The
 * caller sets modo and grupo before showing the dialog, and the first show fills the fields from
 * them. Saving validates the text, looks for another group with the same description, then inserts
 * or updates and accepts; a failure on the way leaves the dialog open.
 */
#include "core/ui/unitFrmCadGrupo.h"

#include "core/model/unitGrupo.h"
#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "core/ui/unitFrmManUsuario.h"
#include "core/widgets/unitVerificacaoCampos.h"
#include "ui_unitFrmCadGrupo.h"

#include <QKeyEvent>
#include <QPushButton>

namespace {

const QString modoEditar = QStringLiteral("EDITAR");

} // namespace

TFrmCadGrupo::TFrmCadGrupo(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::TFrmCadGrupo>())
{
    ui->setupUi(this);
    exigirMaiusculas(ui->edtDescricao);
    connect(ui->BitBtn1, &QPushButton::clicked, this, tratador([this] { BitBtn1Click(); }));
    connect(ui->BitBtn2, &QPushButton::clicked, this, tratador([this] { BitBtn2Click(); }));
}

TFrmCadGrupo::~TFrmCadGrupo() = default;

void TFrmCadGrupo::showEvent(QShowEvent* evento)
{
    QDialog::showEvent(evento);
    // The fields are filled here because modo and grupo are set after construction, and only once
    // so that a later show doesn't overwrite what was typed.
    if (!ativado) {
        ativado = true;
        if (modo == modoEditar && grupo) {
            ui->edtCodigoGrupo->setText(formatarNumero(grupo->getCodGrupo()));
            ui->edtDescricao->setText(grupo->getDescricao());
        }
    }
    ui->edtDescricao->setFocus();
}

void TFrmCadGrupo::keyPressEvent(QKeyEvent* evento)
{
    if (!enterAvancaCampo(*this, *evento))
        QDialog::keyPressEvent(evento);
}

void TFrmCadGrupo::BitBtn1Click()
{
    gravarCadastro([this] { gravar(); });
}

void TFrmCadGrupo::gravar()
{
    const bool editando = modo == modoEditar;
    if (editando && !grupo)
        return;
    // Trimmed before the checks, so a text of blanks counts as empty and the stored description
    // has no outer spaces.
    const QString descricao = ui->edtDescricao->text().trimmed();
    if (descricao.isEmpty()) {
        mensagemInformacao(QStringLiteral("Informe a descrição."));
        ui->edtDescricao->setFocus();
        return;
    }
    // Users are given their group by its description: two groups must not share one.
    if (const std::unique_ptr<TGrupo> outro = TGrupo::buscarGrupoPorDescricao(descricao)) {
        // A group being edited may find itself: saving group 3 with its description unchanged
        // returns group 3, which is no duplicate.
        if (!(editando && outro->getCodGrupo() == grupo->getCodGrupo())) {
            mensagemAviso(QStringLiteral("Já existe um grupo com a descrição %1.").arg(descricao));
            ui->edtDescricao->setFocus();
            return;
        }
    }

    // Works on a copy, so a failed update leaves grupo as it was.
    TGrupo dados = editando ? *grupo : TGrupo();
    dados.setDescricao(descricao);
    if (editando) {
        if (!TGrupo::atualizarGrupo(&dados)) {
            mensagemErro(QStringLiteral("Não foi possível atualizar o grupo de acesso."));
            return;
        }
        *grupo = dados;
        mensagemInformacao(QStringLiteral("Registro atualizado com sucesso."));
    } else {
        // A failed insert has shown the database's reason already.
        if (TGrupo::inserirGrupo(&dados) <= 0)
            return;
        mensagemInformacao(QStringLiteral("Registro inserido com sucesso."));
    }
    accept();
}

void TFrmCadGrupo::BitBtn2Click()
{
    reject();
}
