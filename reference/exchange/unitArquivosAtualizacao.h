#pragma once

// The update files the secretariat receives with their ".md5" digest: the
// state's list of health units and the national (SIA/SUS) tables. The readers
// turn a file into marked records ("I" insert, "U" update, "D" delete); the
// appliers write them, each file in one transaction: a row that fails undoes
// the whole file.
//
// Both readers use a streaming XML reader that never loads a DTD nor expands
// an entity: a file that declares a document type is refused.

#include "core/model/unitUnidadeSaude.h"
#include "reference/model/unitCBO.h"
#include "reference/model/unitCID.h"
#include "reference/model/unitCidCapitulo.h"
#include "reference/model/unitGrupoProcedimento.h"
#include "reference/model/unitModalidade.h"
#include "reference/model/unitNivelHierarquia.h"
#include "reference/model/unitProcedimento.h"
#include "reference/model/unitProcedimentoCBO.h"
#include "reference/model/unitProcedimentoCID.h"
#include "reference/model/unitProcedimentoCIDSecundario.h"
#include "reference/model/unitProcedimentoModalidade.h"
#include "reference/model/unitProcedimentoNivelHierarquia.h"
#include "reference/model/unitProcedimentoRegistro.h"
#include "reference/model/unitRegistro.h"
#include "reference/model/unitSubgrupoProcedimento.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <stdexcept>
#include <variant>
#include <vector>

class QWidget;

// "Importar Dados": the ".xml" file the user picks; empty when the user gave
// up or picked another extension (after "Tipo de arquivo inválido para
// importação").
QString escolherArquivoDados(QWidget* pai);
// The same, and the file's ".md5" digest beside
// it (the same name with ".md5" in place of the extension) must match it.
// Another extension gives "Tipo de arquivo inválido para importação"; a
// missing or unreadable digest, or one of another content, gives the warning
// avisoViolado. The file's full path, or empty when the user gave up or the
// file was refused (after the warning).
QString escolherArquivoXMLVerificado(QWidget* pai, const QString& avisoViolado);

// A file that could not be read whole (malformed, a DTD, a value that is not
// a number); nothing of it may be applied.
class ErroArquivoAtualizacao : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A write of the update that failed; the file's transaction was undone.
class ErroAplicacaoAtualizacao : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// ---------------------------------------------------------------------------
// Health units

struct UnidadeSaudeMarcada {
    QString marca;
    TUnidadeSaude unidade;   // cod_municipio as the file gives it (without check digit)
};

// Root children "versao" and "data", and every "unidade" with its fields
// "cod_cnes", "cod_municipio", "razao_social", "nome", "cod_cnes_dv". The
// mark is the last of the attributes "insert", "update", "delete" whose value
// is "true"; "I" when none is. Throws ErroArquivoAtualizacao.
void lerArquivoUnidadesSaude(const QString& arquivo, std::vector<UnidadeSaudeMarcada>& unidades, QString& data,
                             QString& versao);

struct ResultadoUnidadesSaude {
    int inseridos = 0;
    int atualizados = 0;
    int excluidos = 0;
    // "CNES (município)" of the rows not written: their municipality is unknown.
    QStringList semMunicipio;
};

// "I" inserts a unit that does not exist, "U" updates one that does (its
// stored SIA/SUS code kept), "D" deletes one that does; anything else does
// nothing. The unit's municipality is stored as the municipality's code with
// check digit; an insert or update whose municipality is not found is
// skipped. Throws ErroAplicacaoAtualizacao (everything undone).
ResultadoUnidadesSaude aplicarUnidadesSaude(const std::vector<UnidadeSaudeMarcada>& unidades);

// ---------------------------------------------------------------------------
// National tables

// The fifteen kinds, in the order of the summary grid's rows.
enum class TipoItemSIASUS {
    Procedimento,
    CBO,
    CidCapitulo,
    CID,
    Modalidade,
    Grupo,
    Subgrupo,
    NivelHierarquia,
    Registro,
    ProcedimentoCBO,
    ProcedimentoCID,
    ProcedimentoCIDSecundario,
    ProcedimentoModalidade,
    ProcedimentoNivelHierarquia,
    ProcedimentoRegistro,
};
constexpr int quantidadeTiposSIASUS = 15;

// Same order as TipoItemSIASUS.
using RegistroSIASUS
    = std::variant<TProcedimento, TCBO, TCidCapitulo, TCID, TModalidade, TGrupoProcedimento, TSubgrupoProcedimento,
                   TNivelHierarquia, TRegistro, TProcedimentoCBO, TProcedimentoCID, TProcedimentoCIDSecundario,
                   TProcedimentoModalidade, TProcedimentoNivelHierarquia, TProcedimentoRegistro>;

struct ItemSIASUS {
    QString marca;
    RegistroSIASUS registro;
    TipoItemSIASUS tipo() const { return static_cast<TipoItemSIASUS>(registro.index()); }
};

// The collection element of a kind ("procedimentos") and its row title in
// the summary grid ("Procedimentos").
QString nomeColecaoSIASUS(TipoItemSIASUS tipo);
QString tituloTipoSIASUS(TipoItemSIASUS tipo);

// Root children "versao" and "data"; collections found at any depth, each
// child of one an item whose child elements are its fields. An item's mark is
// the first letter, upper-cased, of its first attribute whose value is
// "true"; an item without one takes the mark of the item before it in its
// collection (none for the first). Integers and decimals ("12.34", whatever
// the workstation's locale) that are not numbers stop the reading: throws
// ErroArquivoAtualizacao.
void lerArquivoSIASUS(const QString& arquivo, std::vector<ItemSIASUS>& itens, QString& data, QString& versao);

struct ContagemSIASUS {
    std::array<int, quantidadeTiposSIASUS> inseridos{};
    std::array<int, quantidadeTiposSIASUS> atualizados{};
    std::array<int, quantidadeTiposSIASUS> excluidos{};
    bool algumaAlteracao() const;
};

// Items counted by kind and mark ("I", "U", "D"), as the summary shows a file.
ContagemSIASUS contarItensSIASUS(const std::vector<ItemSIASUS>& itens);

// "I" inserts a row that does not exist, "U" updates and "D" deletes one that
// does; anything else does nothing. Counts the rows changed. aCadaItem runs
// before each item (the message pump). Throws ErroAplicacaoAtualizacao
// (everything undone).
ContagemSIASUS aplicarItensSIASUS(const std::vector<ItemSIASUS>& itens, const std::function<void()>& aCadaItem = {});

// "Atualização realizada com sucesso..." followed by one block of counts per
// kind, attendance types (always 0) included.
QString textoSucessoSIASUS(const ContagemSIASUS& contagem);
