/*
 * Reads XML update files for the SIA/SUS reference tables and for health units, and applies their
 * marked records to the database. LeitorSeguro supplies the tokens and turns read failures into
 * ErroArquivoAtualizacao; the two reading functions gather an item's child elements in Campos,
 * check them and fill a vector of marked records. The two applying functions walk such a vector in
 * file order inside one transaction, skip marks that do not fit what exists, and count what was
 * written. Both remember the rows they wrote or deleted, because existence is otherwise judged
 * from committed rows.
 */
#include "reference/exchange/unitArquivosAtualizacao.h"

#include "core/db/unitFirebirdDAO.h"
#include "core/model/unitEntidade.h"
#include "core/model/unitMunicipio.h"
#include "core/platform/unitLeituraXML.h"
#include "core/platform/unitPlataforma.h"
#include "core/platform/unitUteis.h"
#include "core/ui/unitPaginaConfiguracoes.h"
#include "reference/model/unitSIASUS.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QXmlStreamReader>

#include <cmath>

#include <map>

namespace {

// Element names of the collections. The position is the value of TipoItemSIASUS: tipoDaColecao
// returns it and nomeColecaoSIASUS indexes by it, so a new kind needs its entry at the same place
// here, in titulos and in tabelasChave. An entry left out would leave a null pointer at the end of
// the array.
const char* const colecoes[quantidadeTiposSIASUS] = {
    "procedimentos",     "cbos",           "cid_capitulos",          "cids",
    "modalidades",       "grupos",         "subgrupos",              "nivel_hierarquias",
    "registros",         "procedimento_cbos", "procedimento_cids",   "procedimento_cid_secundarios",
    "procedimento_modalidades", "procedimento_nivel_hierarquias", "procedimento_registros",
};

// Labels shown to the user, in the same order as colecoes. One of them has an accent, so they are
// decoded as UTF-8, unlike the plain ASCII element names.
const char* const titulos[quantidadeTiposSIASUS] = {
    "Procedimentos",
    "CBO",
    "CID capitulos",
    "CID",
    "Modalidades",
    "Grupos",
    "Subgrupos",
    "Nivel hierarquia",
    "Registros",
    "Procedimento CBO",
    "Procedimento CID",
    "Procedimento CID Secundário",
    "Procedimento Modalidade",
    "Procedimento Nivel Hierarquia",
    "Procedimento Registro",
};

// The file read through the guard of every outside XML file: no DTD or
// entity, nesting, attributes and sizes bounded.
class LeitorSeguro {
public:
    // The members are initialised in the order they are declared: leitor must come before xml,
    // which refers into it, and nome is set last.
    explicit LeitorSeguro(const QString& caminho)
        : leitor(abrir(caminho))
        , xml(leitor.xml())
        , nome(caminho)
    {
        // Set before the first token is read; element and attribute names are then compared
        // without any namespace resolution.
        xml.setNamespaceProcessing(false);
    }

    // Advances one token. The callers see a single exception type for a file that cannot be read,
    // whichever way the reading failed.
    QXmlStreamReader::TokenType proximo()
    {
        try {
            return leitor.proximo();
        } catch (const ErroLeituraXML& erro) {
            // Malformed XML has a position worth reporting, so it goes through falhar, which adds
            // the line number; the other refusals carry only their own message.
            if (erro.malformado)
                falhar(xml.errorString());
            throw ErroArquivoAtualizacao(QStringLiteral("O arquivo \"%1\" não pôde ser lido: %2")
                                             .arg(nome, QString::fromUtf8(erro.what()))
                                             .toStdString());
        }
    }

    // The element's own text; child elements inside it are skipped.
    QString texto()
    {
        // The current token must be the element's StartElement; on return it is the matching
        // EndElement, so a caller that counts depth has to count that end itself.
        QString resultado;
        // Starts at 1 for the element already open. For <nome>A<b>x</b>B</nome> the depth goes 1,
        // 2, 1, 0 and the result is "AB": the "x" is read at depth 2 and left out.
        int profundidade = 1;
        while (profundidade > 0) {
            switch (proximo()) {
            case QXmlStreamReader::StartElement:
                ++profundidade;
                break;
            case QXmlStreamReader::EndElement:
                --profundidade;
                break;
            case QXmlStreamReader::Characters:
                // Text may arrive in several tokens, hence the appending rather than one
                // assignment.
                if (profundidade == 1)
                    resultado += xml.text();
                break;
            default:
                break;
            }
        }
        // An element with no text of its own gives an empty string, the same value Campos gives
        // for a field that is absent.
        return resultado;
    }

    // Being noreturn, it lets functions such as inteiro end in a call to it with no return value.
    // The line reported is where the reader stands now, which for a check made after an item was
    // read is the end of that item.
    [[noreturn]] void falhar(const QString& motivo) const
    {
        // Some reasons come with a final point and some without; the message ends in exactly one
        // added point at most.
        QString texto = motivo;
        if (!texto.endsWith(QLatin1Char('.')))
            texto += QLatin1Char('.');
        throw ErroArquivoAtualizacao(QStringLiteral("O arquivo \"%1\" não pôde ser lido (linha %2): %3")
                                         .arg(nome)
                                         .arg(xml.lineNumber())
                                         .arg(texto)
                                         .toStdString());
    }

private:
    // Static because it runs in the constructor's initialiser list, when nome has not been set
    // yet; it therefore uses the path it is given. Nothing has been parsed at this stage, so the
    // message has no line number.
    static std::unique_ptr<QIODevice> abrir(const QString& caminho)
    {
        try {
            return abrirArquivoXML(caminho);
        } catch (const ErroLeituraXML& erro) {
            throw ErroArquivoAtualizacao(QStringLiteral("O arquivo \"%1\" não pôde ser lido: %2")
                                             .arg(caminho, QString::fromUtf8(erro.what()))
                                             .toStdString());
        }
    }

    // Owns the XML reader that xml refers to; moving it below xml would bind the reference before
    // its source exists.
    TLeitorXML leitor;

public:
    // Open to the reading functions for names, attributes and atEnd. Tokens should still be taken
    // through proximo, or the guard and the translation of errors would be bypassed.
    QXmlStreamReader& xml;

private:
    // The path as given by the caller, kept only for the error messages.
    const QString nome;
};

// The fields of an item or unit, each given once.
class Campos {
public:
    // The argument registro is a ready description of the item, used in the message alone. The
    // value is taken by copy so that it can be moved into the table.
    void inserir(const LeitorSeguro& leitor, const QString& registro, const QString& campo, QString valor)
    {
        // QHash::insert would silently replace the earlier value, and the record would then depend
        // on which of the two came last.
        if (valores.contains(campo))
            leitor.falhar(QStringLiteral("%1 traz o campo \"%2\" duas vezes").arg(registro, campo));
        valores.insert(campo, std::move(valor));
    }
    // A missing field reads as an empty string, so a text field may be absent without error, while
    // a decimal one is refused when its value is converted.
    QString value(const QString& campo) const { return valores.value(campo); }

private:
    // Keyed by element name, with case significant.
    QHash<QString, QString> valores;
};

// The version and the date of the file, each given once, as they are
// written into about.xml: a version of digits and points, a date of digits
// and slashes.
void lerVersaoOuData(LeitorSeguro& leitor, const QStringView nome, QString& versao, QString& data, bool& temVersao,
                     bool& temData)
{
    // Decided before the text is read: nome is a view into the reader's current token and may no
    // longer be valid once texto moves on. The same holds for its use in the message below.
    const bool ehVersao = nome == QLatin1String("versao");
    // A reference to the caller's flag, so the mark outlives this call and a second element of the
    // same name is noticed even if the first was empty.
    bool& visto = ehVersao ? temVersao : temData;
    if (visto)
        leitor.falhar(QStringLiteral("o elemento \"%1\" aparece duas vezes").arg(nome));
    visto = true;
    // Leaves the reader on the element's EndElement, which is why the callers lower their depth
    // right after this function.
    const QString valor = leitor.texto();
    static const QRegularExpression formaVersao(QStringLiteral("^[0-9]+([.][0-9]+)*$"));
    static const QRegularExpression formaData(QStringLiteral("^[0-9]+(/[0-9]+)*$"));
    const QString limpo = valor.trimmed();
    // An empty version is accepted. "1.20.3" passes; "1..2", "1." and "v1" do not, since each
    // point needs digits on both sides.
    if (ehVersao && !limpo.isEmpty() && (limpo.size() > 20 || !formaVersao.match(limpo).hasMatch()))
        leitor.falhar(QStringLiteral("\"%1\" não é uma versão (algarismos separados por pontos, até 20 caracteres)")
                          .arg(valor.left(20) + (valor.size() > 20 ? QStringLiteral("...") : QString())));
    // Only the form is checked, not the calendar: "01/02/2024" has exactly the 10 characters
    // allowed, and "99/99/9999" would pass as well. The message quotes at most 20 characters of
    // the value, followed by "..." when it was cut.
    if (!ehVersao && !limpo.isEmpty() && (limpo.size() > 10 || !formaData.match(limpo).hasMatch()))
        leitor.falhar(QStringLiteral("\"%1\" não é uma data (algarismos separados por barras, até 10 caracteres)")
                          .arg(valor.left(20) + (valor.size() > 20 ? QStringLiteral("...") : QString())));
    (ehVersao ? versao : data) = limpo;
}


// Reads a field as an integer, without surrounding spaces. A conversion that throws is reported
// again with the field's name and the file's line.
int inteiro(const LeitorSeguro& leitor, const Campos& campos, const char* nome)
{
    const QString valor = campos.value(QString::fromLatin1(nome)).trimmed();
    try {
        return converterInteiro(valor);
    } catch (const std::exception& erro) {
        leitor.falhar(QStringLiteral("campo \"%1\": %2").arg(QLatin1String(nome), QString::fromUtf8(erro.what())));
    }
}

// Decimals are written with a point, whatever the workstation's locale.
double decimal(const LeitorSeguro& leitor, const Campos& campos, const char* nome)
{
    const QString valor = campos.value(QString::fromLatin1(nome)).trimmed();
    bool ok = false;
    // An empty or absent field sets ok to false and is refused, so a decimal field is in effect
    // mandatory.
    const double numero = QLocale::c().toDouble(valor, &ok);
    // The finite test is separate because words such as "inf" or "nan" can convert successfully,
    // and a comparison with NaN below would be false and let it through.
    if (!ok || !std::isfinite(numero))
        leitor.falhar(QStringLiteral("campo \"%1\": '%2' não é um valor decimal válido.").arg(QLatin1String(nome), valor));
    if (numero < 0)
        leitor.falhar(QStringLiteral("campo \"%1\": '%2' é negativo.").arg(QLatin1String(nome), valor));
    return numero;
}

// An integer that may not be negative (an age in months).
int naoNegativo(const LeitorSeguro& leitor, const Campos& campos, const char* nome)
{
    // A text that is no integer already fails inside inteiro; what remains here is the sign. Zero
    // is accepted.
    const int numero = inteiro(leitor, campos, nome);
    if (numero < 0)
        leitor.falhar(QStringLiteral("campo \"%1\": '%2' é negativo.").arg(QLatin1String(nome)).arg(numero));
    return numero;
}

// Gives the field exactly as the file has it, spaces included, unlike the numeric readers, which
// trim.
QString texto(const Campos& campos, const char* nome)
{
    return campos.value(QString::fromLatin1(nome));
}

// Builds the record of one kind from the fields gathered for an item. Unknown field names are
// ignored, absent texts become empty, and a bad number or age range ends the whole reading through
// falhar.
RegistroSIASUS montarRegistro(int tipo, const LeitorSeguro& l, const Campos& c)
{
    // The index from tipoDaColecao becomes the enum value here, which holds only while colecoes
    // follows the enum's order.
    switch (static_cast<TipoItemSIASUS>(tipo)) {
    case TipoItemSIASUS::Procedimento: {
        TProcedimento p;
        p.setAdmAnestesia(texto(c, "admAnestesia"));
        p.setId(inteiro(l, c, "id"));
        p.setCodproc(texto(c, "codigo"));
        p.setNome(texto(c, "nome"));
        p.setCodGrupo(texto(c, "codigoGrupo"));
        p.setCodSubgrupo(texto(c, "codigoSubgrupo"));
        p.setModAtendimento(texto(c, "modoAtendimento"));
        p.setComplexidade(texto(c, "complexidade"));
        p.setVlrSa(decimal(l, c, "valorAmbulatorial"));
        p.setVlrSh(decimal(l, c, "valorHospitalar"));
        p.setVlrTota(decimal(l, c, "valorTotal"));
        // Both ages are read before they are compared, so each is known to be non-negative by
        // then. A minimum equal to the maximum is accepted; 240 against 120 is refused.
        p.setIdadeMin(naoNegativo(l, c, "idadeMinima"));
        p.setIdadeMax(naoNegativo(l, c, "idadeMaxima"));
        if (p.getIdadeMin() > p.getIdadeMax())
            l.falhar(QStringLiteral("procedimento %1: idade mínima %2 maior que a idade máxima %3.")
                         .arg(p.getCodproc())
                         .arg(p.getIdadeMin())
                         .arg(p.getIdadeMax()));
        p.setTpFinanciamento(texto(c, "tipoFinanciamento"));
        p.setSexo(texto(c, "sexo"));
        p.setExigeAutorizacao(texto(c, "exige_autorizacao"));
        p.setEspecial(texto(c, "especial"));
        p.setAdmTratContinuado(texto(c, "adm_trat_continuado"));
        p.setCnrac(texto(c, "cnrac"));
        return p;
    }
    case TipoItemSIASUS::CBO: {
        TCBO r;
        r.setCodigo(texto(c, "codigo"));
        r.setDescricao(texto(c, "descricao"));
        return r;
    }
    case TipoItemSIASUS::CidCapitulo: {
        TCidCapitulo r;
        r.setCapitulo(texto(c, "codigo"));
        r.setDescricao(texto(c, "descricao"));
        return r;
    }
    case TipoItemSIASUS::CID: {
        TCID r;
        r.setId(inteiro(l, c, "id"));
        // Here the chapter is an integer that refers to a chapter, while in the chapter's own
        // record it is text; chaveComparada deals with that text.
        r.setCapitulo(inteiro(l, c, "capitulo"));
        r.setCodigo(texto(c, "codigo"));
        r.setDescricao(texto(c, "descricao"));
        r.setCategoria(texto(c, "categoria"));
        r.setSubcategoria(texto(c, "subcategoria"));
        r.setOpc(texto(c, "opc"));
        r.setAgravo(texto(c, "agravo"));
        r.setRestricaoSexo(texto(c, "restricao_sexo"));
        return r;
    }
    case TipoItemSIASUS::Modalidade: {
        TModalidade r;
        r.setCodigo(texto(c, "codigo"));
        r.setDescricao(texto(c, "descricao"));
        r.setStatus(texto(c, "status"));
        r.setCodHaving(inteiro(l, c, "cod_having"));
        return r;
    }
    case TipoItemSIASUS::Grupo: {
        TGrupoProcedimento r;
        r.setCodigo(texto(c, "codigo"));
        r.setDescricao(texto(c, "descricao"));
        r.setId(inteiro(l, c, "id"));
        return r;
    }
    case TipoItemSIASUS::Subgrupo: {
        TSubgrupoProcedimento r;
        r.setCodigo(texto(c, "codigo"));
        r.setDescricao(texto(c, "descricao"));
        r.setCodGrupo(texto(c, "cod_grupo"));
        r.setId(inteiro(l, c, "id"));
        return r;
    }
    case TipoItemSIASUS::NivelHierarquia: {
        TNivelHierarquia r;
        r.setCodigo(texto(c, "codigo"));
        r.setDescricao(texto(c, "descricao"));
        return r;
    }
    case TipoItemSIASUS::Registro: {
        TRegistro r;
        r.setCodigo(texto(c, "codigo"));
        r.setDescricao(texto(c, "descricao"));
        r.setStatus(texto(c, "status"));
        r.setCodHaving(inteiro(l, c, "cod_having"));
        return r;
    }
    case TipoItemSIASUS::ProcedimentoCBO: {
        TProcedimentoCBO r;
        r.setCBO(texto(c, "cod_cbo"));
        r.setProcedimento(texto(c, "cod_procedimento"));
        return r;
    }
    case TipoItemSIASUS::ProcedimentoCID: {
        TProcedimentoCID r;
        r.setProcedimento(texto(c, "cod_procedimento"));
        r.setCID(texto(c, "cod_cid"));
        return r;
    }
    case TipoItemSIASUS::ProcedimentoCIDSecundario: {
        TProcedimentoCIDSecundario r;
        r.setProcedimento(texto(c, "cod_procedimento"));
        r.setCID(texto(c, "cod_cid"));
        return r;
    }
    case TipoItemSIASUS::ProcedimentoModalidade: {
        TProcedimentoModalidade r;
        r.setProcedimento(texto(c, "cod_procedimento"));
        r.setModalidade(texto(c, "cod_modalidade"));
        r.setCodHaving(inteiro(l, c, "cod_having"));
        return r;
    }
    case TipoItemSIASUS::ProcedimentoNivelHierarquia: {
        TProcedimentoNivelHierarquia r;
        r.setProcedimento(texto(c, "cod_procedimento"));
        r.setNivelHierarquia(texto(c, "cod_nivel_hierarquia"));
        return r;
    }
    case TipoItemSIASUS::ProcedimentoRegistro: {
        TProcedimentoRegistro r;
        r.setCodHaving(inteiro(l, c, "cod_having"));
        r.setProcedimento(texto(c, "cod_procedimento"));
        r.setRegistro(texto(c, "cod_registro"));
        return r;
    }
    }
    // Reached only with a value outside the cases above. It is a logic_error, not a file error,
    // because the index comes from this code and not from the file.
    throw std::logic_error("tipo de item desconhecido");
}

// The comparison is exact. The result -1 means the element opens no collection, and the reader
// then simply goes on into its children.
int tipoDaColecao(QStringView nome)
{
    for (int i = 0; i < quantidadeTiposSIASUS; ++i)
        if (nome == QLatin1String(colecoes[i]))
            return i;
    return -1;
}

// ---------------------------------------------------------------------------
// Applying

// The values of a record's key, in the order of its table's key columns
// (tabelasChave).
QStringList valoresChave(const RegistroSIASUS& registro)
{
    // The values must stay in step with the columns of tabelasChave: a subgroup gives group then
    // code, and a link gives procedure first. Swapping a pair would make keys that never match
    // those read from the table.
    return std::visit(
        [&](const auto& r) -> QStringList {
            using T = std::decay_t<decltype(r)>;
            // The kinds not named in this chain fall to the last branch and must have a getCodigo;
            // one without it fails to compile there.
            if constexpr (std::is_same_v<T, TProcedimento>)
                return {r.getCodproc()};
            else if constexpr (std::is_same_v<T, TCidCapitulo>)
                return {r.getCapitulo()};
            else if constexpr (std::is_same_v<T, TSubgrupoProcedimento>)
                return {r.getCodGrupo(), r.getCodigo()};
            else if constexpr (std::is_same_v<T, TProcedimentoCBO>)
                return {r.getProcedimento(), r.getCBO()};
            else if constexpr (std::is_same_v<T, TProcedimentoCID> || std::is_same_v<T, TProcedimentoCIDSecundario>)
                return {r.getProcedimento(), r.getCID()};
            else if constexpr (std::is_same_v<T, TProcedimentoModalidade>)
                return {r.getProcedimento(), r.getModalidade()};
            else if constexpr (std::is_same_v<T, TProcedimentoNivelHierarquia>)
                return {r.getProcedimento(), r.getNivelHierarquia()};
            else if constexpr (std::is_same_v<T, TProcedimentoRegistro>)
                return {r.getProcedimento(), r.getRegistro()};
            else
                return {r.getCodigo()};
        },
        registro);
}

// The key in one string, with the values as the file has them. It serves the memory of Existencia
// and the error message; subgroup "02" of group "01" gives "01|02".
QString chaveDe(const RegistroSIASUS& registro)
{
    return valoresChave(registro).join(QLatin1Char('|'));
}

// The table each kind's existence test reads and the key columns it
// compares, in the order of TipoItemSIASUS.
struct TabelaChave {
    const char* tabela;
    // An initializer_list does not own its elements. They last here because tabelasChave lives for
    // the whole program.
    std::initializer_list<const char*> colunas;
};
// Names of columns in the database, not of fields in the XML: the procedure's "codigo" in the file
// is "codproc" here.
const TabelaChave tabelasChave[quantidadeTiposSIASUS] = {
    {"procedimento", {"codproc"}},
    {"cbo", {"codigo"}},
    {"cid_capitulo", {"capitulo"}},
    {"cid", {"codigo"}},
    {"modalidade", {"codigo"}},
    {"grupo", {"codigo"}},
    {"subgrupo_procedimento", {"cod_grupo", "codigo"}},
    {"nivel_hierarquia", {"codigo"}},
    {"registro", {"codigo"}},
    {"procedimento_cbo", {"cod_procedimento", "cod_cbo"}},
    {"procedimento_cid", {"cod_procedimento", "cod_cid"}},
    {"procedimento_cid_secundario", {"cod_procedimento", "cod_cid"}},
    {"procedimento_modalidade", {"cod_procedimento", "cod_modalidade"}},
    {"procedimento_nivel_hierarquia", {"cod_procedimento", "cod_nivel_hierarquia"}},
    {"procedimento_registro", {"cod_procedimento", "cod_registro"}},
};

// A record's key as TChavesTabela holds the table's keys; nothing for a
// chapter that is no number, which the existence test never finds (its
// statement is refused).
std::optional<QString> chaveComparada(TipoItemSIASUS tipo, const RegistroSIASUS& registro)
{
    // The std::get below throws if the kind and the record disagree, so tipo must be the record's
    // own kind.
    if (tipo == TipoItemSIASUS::CidCapitulo) {
        bool numero = false;
        const int capitulo = std::get<TCidCapitulo>(registro).getCapitulo().toInt(&numero, 10);
        // Rewriting the number drops its leading zeros: "07" is read as 7 and compared as "7".
        return numero ? std::optional<QString>(QString::number(capitulo)) : std::nullopt;
    }
    QStringList valores = valoresChave(registro);
    // Each value goes through the same normalisation as the table's side before the join;
    // afterwards the separator would be part of the text being normalised.
    for (QString& valor : valores)
        valor = TChavesTabela::textoComparado(valor);
    return valores.join(TChavesTabela::separador);
}

// Whether a row exists, as the existence test of its kind answers from the
// committed rows, and as this file's transaction left it: the rows it has
// written or deleted are known here. The committed keys of a table are read
// once, when the first item of its kind asks; when they cannot be read, each
// item of that kind goes to the existence test itself.
class Existencia {
public:
    // Answers from three sources in a fixed order: what this run wrote, then the keys read from
    // the table, then the test passed in, which is called only when the keys could not be read.
    template <class F>
    bool operator()(int tipo, const RegistroSIASUS& registro, F&& testarNoBanco)
    {
        // Has to come first. The keys in tabelas are never updated after a write, so a row
        // inserted by an earlier item would still look missing, and a deleted one still present.
        const auto it = conhecidas.find({tipo, chaveDe(registro)});
        if (it != conhecidas.end())
            return it->second;
        const std::optional<TChavesTabela>& chaves = chavesDe(tipo);
        if (!chaves)
            return testarNoBanco();
        // An empty result here answers false without asking the database.
        const std::optional<QString> chave = chaveComparada(static_cast<TipoItemSIASUS>(tipo), registro);
        return chave && chaves->chaves.contains(*chave);
    }
    // To be called only after a write succeeded, with the key made by chaveDe, since that is the
    // form looked up above.
    void marcar(int tipo, const QString& chave, bool existe) { conhecidas[{tipo, chave}] = existe; }

private:
    // Returns a reference into this object, so it is valid only while the Existencia lives.
    const std::optional<TChavesTabela>& chavesDe(int tipo)
    {
        Tabela& tabela = tabelas[std::size_t(tipo)];
        // The flag is separate from the optional because an empty optional is also a result: it
        // means the reading was tried and gave nothing, and it must not be tried again for each
        // item.
        if (!tabela.lida) {
            QStringList colunas;
            for (const char* coluna : tabelasChave[tipo].colunas)
                colunas << QString::fromLatin1(coluna);
            tabela.chaves = TSIASUS::lerChaves(QString::fromLatin1(tabelasChave[tipo].tabela), colunas);
            // Set after the reading, so an exception from it leaves the table marked as unread.
            tabela.lida = true;
        }
        return tabela.chaves;
    }

    // What is known of one table: whether it was read, and its keys if that worked.
    struct Tabela {
        bool lida = false;
        std::optional<TChavesTabela> chaves;
    };
    // Indexed by kind, like tabelasChave.
    std::array<Tabela, quantidadeTiposSIASUS> tabelas;
    // True for a row written and false for one deleted, by kind and key. The kind is part of the
    // key because the same code, such as "01", may stand in several tables.
    std::map<std::pair<int, QString>, bool> conhecidas;
};

// The table operations of one record: exists, insert, update, delete.
struct Operacoes {
    // Kept as callables so that building them runs nothing; each reaches the database only when
    // called. The last three give true when the row was written or removed.
    std::function<bool()> existe;
    std::function<bool()> inserir;
    std::function<bool()> atualizar;
    std::function<bool()> deletar;
};

// Binds the four operations to the record's type, so the applying loop needs no knowledge of the
// kinds. The insert results that are counts or ids are reduced to "greater than zero".
Operacoes operacoesDe(const RegistroSIASUS& registro)
{
    return std::visit(
        [](const auto& r) -> Operacoes {
            using T = std::decay_t<decltype(r)>;
            // The callables keep this pointer and not a copy, so the record must outlive them. In
            // aplicarItensSIASUS it does: the record stays in the caller's vector, which is not
            // changed during the loop.
            const T* p = &r;
            if constexpr (std::is_same_v<T, TProcedimento>)
                return {[p] { return TProcedimento::existiProcedimento(p->getCodproc()); },
                        [p] { return TProcedimento::inserirProcedimento(p) > 0; },
                        [p] { return TProcedimento::atualizarProcedimento(p); },
                        [p] { return TProcedimento::deletarProcedimento(p->getCodproc()); }};
            else if constexpr (std::is_same_v<T, TCBO>)
                return {[p] { return TCBO::existiCBO(p->getCodigo()); },
                        [p] { return TCBO::inserirCBO(p); },
                        [p] { return TCBO::atualizarCBO(p); }, [p] { return TCBO::deletarCBO(p); }};
            else if constexpr (std::is_same_v<T, TGrupoProcedimento>)
                return {[p] { return TGrupoProcedimento::buscarGrupoProcedimento(p->getCodigo()) != nullptr; },
                        [p] { return TGrupoProcedimento::inserirGrupoProcedimento(p) > 0; },
                        [p] { return TGrupoProcedimento::atualizarGrupoProcedimento(p); },
                        [p] { return TGrupoProcedimento::deletarGrupoProcedimento(p->getCodigo()); }};
            else if constexpr (std::is_same_v<T, TSubgrupoProcedimento>)
                return {[p] { return TSubgrupoProcedimento::buscarSubgrupoProcedimento(p->getCodGrupo(), p->getCodigo()) != nullptr; },
                        [p] { return TSubgrupoProcedimento::inserirSubgrupoProcedimento(p) > 0; },
                        [p] { return TSubgrupoProcedimento::atualizarSubgrupoProcedimento(p); },
                        [p] {
                            return TSubgrupoProcedimento::deletarSubgrupoProcedimento(p->getCodGrupo(), p->getCodigo());
                        }};
            else if constexpr (std::is_same_v<T, TCID>)
                return {[p] { return TSIASUS::existeCID(p); },
                        [p] { return TSIASUS::inserirCID(p); },
                        [p] { return TSIASUS::atualizarCID(p); }, [p] { return TSIASUS::deletarCID(p); }};
            else if constexpr (std::is_same_v<T, TCidCapitulo>)
                return {[p] { return TSIASUS::existeCidCapitulo(p); },
                        [p] { return TSIASUS::inserirCidCapitulo(p); },
                        [p] { return TSIASUS::atualizarCidCapitulo(p); },
                        [p] { return TSIASUS::deletarCidCapitulo(p); }};
            else if constexpr (std::is_same_v<T, TModalidade>)
                return {[p] { return TSIASUS::existeModalidade(p); },
                        [p] { return TSIASUS::inserirModalidade(p); },
                        [p] { return TSIASUS::atualizarModalidade(p); }, [p] { return TSIASUS::deletarModalidade(p); }};
            else if constexpr (std::is_same_v<T, TNivelHierarquia>)
                return {[p] { return TSIASUS::existeNivelHierarquia(p); },
                        [p] { return TSIASUS::inserirNivelHierarquia(p); },
                        [p] { return TSIASUS::atualizarNivelHierarquia(p); },
                        [p] { return TSIASUS::deletarNivelHierarquia(p); }};
            else if constexpr (std::is_same_v<T, TRegistro>)
                return {[p] { return TSIASUS::existeRegistro(p); },
                        [p] { return TSIASUS::inserirRegistro(p); },
                        [p] { return TSIASUS::atualizarRegistro(p); }, [p] { return TSIASUS::deletarRegistro(p); }};
            else if constexpr (std::is_same_v<T, TProcedimentoCBO>)
                return {[p] { return TSIASUS::existeProcedimentoCBO(p); },
                        [p] { return TSIASUS::inserirProcedimentoCBO(p); },
                        [p] { return TSIASUS::atualizarProcedimentoCBO(p); },
                        [p] { return TSIASUS::deletarProcedimentoCBO(p); }};
            else if constexpr (std::is_same_v<T, TProcedimentoCID>)
                return {[p] { return TSIASUS::existeProcedimentoCID(p); },
                        [p] { return TSIASUS::inserirProcedimentoCID(p); },
                        [p] { return TSIASUS::atualizarProcedimentoCID(p); },
                        [p] {
                            // The delete of this kind is put together here from the two key
                            // columns, instead of calling a delete function for the type as the
                            // other branches do.
                            const TCamposSIASUS campos{
                                {QStringLiteral("cod_procedimento"), p->getProcedimento(), QStringLiteral("s")},
                                {QStringLiteral("cod_cid"), p->getCID(), QStringLiteral("s")}};
                            return TSIASUS::executarComando(QStringLiteral("procedimento_cid"), campos,
                                                            QStringLiteral("DELETE"), 2, 2);
                        }};
            else if constexpr (std::is_same_v<T, TProcedimentoCIDSecundario>)
                return {[p] { return TSIASUS::existeProcedimentoCIDSecundario(p); },
                        [p] { return TSIASUS::inserirProcedimentoCIDSecundario(p); },
                        [p] { return TSIASUS::atualizarProcedimentoCIDSecundario(p); },
                        [p] { return TSIASUS::deletarProcedimentoCIDSecundario(p); }};
            else if constexpr (std::is_same_v<T, TProcedimentoModalidade>)
                return {[p] { return TSIASUS::existeProcedimentoModalidade(p); },
                        [p] { return TSIASUS::inserirProcedimentoModalidade(p); },
                        [p] { return TSIASUS::atualizarProcedimentoModalidade(p); },
                        [p] { return TSIASUS::deletarProcedimentoModalidade(p); }};
            else if constexpr (std::is_same_v<T, TProcedimentoNivelHierarquia>)
                return {[p] { return TSIASUS::existeProcedimentoNivelHierarquia(p); },
                        [p] { return TSIASUS::inserirProcedimentoNivelHierarquia(p); },
                        [p] { return TSIASUS::atualizarProcedimentoNivelHierarquia(p); },
                        [p] { return TSIASUS::deletarProcedimentoNivelHierarquia(p); }};
            else
                return {[p] { return TSIASUS::existeProcedimentoRegistro(p); },
                        [p] { return TSIASUS::inserirProcedimentoRegistro(p); },
                        [p] { return TSIASUS::atualizarProcedimentoRegistro(p); },
                        [p] { return TSIASUS::deletarProcedimentoRegistro(p); }};
        },
        registro);
}

// The existence test of the record's own operations runs only when
// Existencia cannot answer.
bool existeRegistroSIASUS(Existencia& existencia, const ItemSIASUS& item, std::optional<Operacoes>& operacoes)
{
    // The argument operacoes is filled only when the lambda runs. Otherwise it stays empty and the
    // caller builds it if it needs to write, which spares skipped items the cost of four
    // callables.
    return existencia(static_cast<int>(item.tipo()), item.registro, [&] {
        operacoes = operacoesDe(item.registro);
        return operacoes->existe();
    });
}

// The index counts from zero over the whole list, across collections, and is shown from one: index
// 0 is reported as "registro 1".
[[noreturn]] void falhaItem(std::size_t indice, const QString& tipo, const QString& chave)
{
    throw ErroAplicacaoAtualizacao(
        QStringLiteral("O registro %1 do arquivo (%2, código %3) não pôde ser gravado.")
            .arg(indice + 1)
            .arg(tipo, chave)
            .toStdString());
}

} // namespace

// ---------------------------------------------------------------------------

QString nomeColecaoSIASUS(TipoItemSIASUS tipo)
{
    // Indexed without a check, so the argument must be one of the enum's real kinds.
    return QString::fromLatin1(colecoes[static_cast<int>(tipo)]);
}

QString tituloTipoSIASUS(TipoItemSIASUS tipo)
{
    return QString::fromUtf8(titulos[static_cast<int>(tipo)]);
}

// Replaces the three outputs with the content of the file. If it throws, they may hold the part
// read so far, so a caller must not use them after a failure.
void lerArquivoUnidadesSaude(const QString& arquivo, std::vector<UnidadeSaudeMarcada>& unidades, QString& data,
                             QString& versao)
{
    unidades.clear();
    data.clear();
    versao.clear();
    LeitorSeguro leitor(arquivo);
    // The root element is at depth 1 and its children at depth 2. An element that a branch reads
    // to its end never reaches the EndElement test below, so that branch lowers the depth by hand.
    int profundidade = 0;
    bool temVersao = false;
    bool temData = false;
    while (!leitor.xml.atEnd()) {
        const auto token = leitor.proximo();
        if (token == QXmlStreamReader::EndElement) {
            --profundidade;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        ++profundidade;
        // A view into the current token: compare it before anything reads further.
        const QStringView nome = leitor.xml.name();
        // Limited to direct children of the root, so an element of the same name deeper in the
        // file is not taken for the file's version or date.
        if (profundidade == 2 && (nome == QLatin1String("versao") || nome == QLatin1String("data"))) {
            lerVersaoOuData(leitor, nome, versao, data, temVersao, temData);
            --profundidade;
        } else if (profundidade == 2 && nome == QLatin1String("unidade")) {
            UnidadeSaudeMarcada item;
            // A unit without a usable mark counts as an insert. This differs from the reading of
            // the SIA/SUS items, where a missing mark is taken from the previous item.
            item.marca = QStringLiteral("I");
            for (const QXmlStreamAttribute& atributo : leitor.xml.attributes()) {
                // Only the exact text "true" counts. There is no break, so with both insert="true"
                // and delete="true" the later attribute decides.
                if (atributo.value() != QLatin1String("true"))
                    continue;
                if (atributo.name() == QLatin1String("insert"))
                    item.marca = QStringLiteral("I");
                else if (atributo.name() == QLatin1String("update"))
                    item.marca = QStringLiteral("U");
                else if (atributo.name() == QLatin1String("delete"))
                    item.marca = QStringLiteral("D");
            }
            Campos campos;
            const QString registro = QStringLiteral("a unidade %1 do arquivo").arg(unidades.size() + 1);
            // Ends at the unit's own closing tag. The closing tags of its fields are consumed by
            // texto, so they do not come up in this condition.
            while (leitor.proximo() != QXmlStreamReader::EndElement || leitor.xml.name() != QLatin1String("unidade")) {
                if (leitor.xml.tokenType() == QXmlStreamReader::StartElement) {
                    // Copied to a QString because texto advances the reader, after which a view of
                    // the name could not be relied on.
                    const QString campo = leitor.xml.name().toString();
                    campos.inserir(leitor, registro, campo, leitor.texto());
                }
            }
            // For the unit's closing tag, consumed by the loop above. Without it the next unit
            // would be seen at depth 3 and ignored.
            --profundidade;
            // The key a code of its width, never empty; a municipality given, a code.
            static const QRegularExpression cnesDv(QStringLiteral("^[0-9]{7}$"));
            static const QRegularExpression municipio(QStringLiteral("^[0-9]{6,7}$"));
            // An absent field is an empty text and fails here too. "1234567" passes, "123456" and
            // "12345678" do not.
            if (!cnesDv.match(texto(campos, "cod_cnes_dv").trimmed()).hasMatch())
                leitor.falhar(QStringLiteral("campo \"cod_cnes_dv\": '%1' não é um CNES de 7 dígitos.")
                                  .arg(texto(campos, "cod_cnes_dv")));
            const QString codMunicipio = texto(campos, "cod_municipio").trimmed();
            // An empty municipality is let through at this point; whether the code exists is
            // decided later, by the lookup in aplicarUnidadesSaude.
            if (!codMunicipio.isEmpty() && !municipio.match(codMunicipio).hasMatch())
                leitor.falhar(QStringLiteral("campo \"cod_municipio\": '%1' não é um código de município.")
                                  .arg(texto(campos, "cod_municipio")));
            item.unidade.setCodCnes(texto(campos, "cod_cnes"));
            item.unidade.setCodMunicipio(texto(campos, "cod_municipio"));
            item.unidade.setRazaoSocial(texto(campos, "razao_social"));
            item.unidade.setNome(texto(campos, "nome"));
            item.unidade.setCodCnesDv(texto(campos, "cod_cnes_dv"));
            unidades.push_back(std::move(item));
        }
    }
}

// Reads every collection into one list, in file order, which is also the order of applying. As
// with the units, the outputs are cleared first and may be partly filled if it throws.
void lerArquivoSIASUS(const QString& arquivo, std::vector<ItemSIASUS>& itens, QString& data, QString& versao)
{
    itens.clear();
    data.clear();
    versao.clear();
    LeitorSeguro leitor(arquivo);
    int profundidade = 0;
    // The kind of the open collection, or -1 outside one. While it is set, each element start seen
    // by the main loop is an item, whatever its name.
    int tipoColecao = -1;
    int profundidadeColecao = 0;
    int itensDaColecao = 0;
    QString marcaAnterior;
    bool temVersao = false;
    bool temData = false;
    while (!leitor.xml.atEnd()) {
        const auto token = leitor.proximo();
        if (token == QXmlStreamReader::EndElement) {
            // Tested before the depth is lowered: a collection opened at depth 2 closes on the end
            // tag met while the depth is still 2. Items do not get here, because their end tags
            // are consumed below.
            if (tipoColecao >= 0 && profundidade == profundidadeColecao)
                tipoColecao = -1;
            --profundidade;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        ++profundidade;
        const QString nome = leitor.xml.name().toString();
        if (tipoColecao >= 0) {
            // An item of the open collection: its child elements are its fields.
            QString marca;
            // The first attribute set to "true" decides, by its initial: insert gives "I", update
            // "U" and delete "D". Another name gives another letter, which the counting and the
            // applying pass over.
            for (const QXmlStreamAttribute& atributo : leitor.xml.attributes()) {
                if (atributo.value() == QLatin1String("true") && !atributo.name().isEmpty()) {
                    marca = atributo.name().left(1).toString().toUpper();
                    break;
                }
            }
            // An unmarked item takes the mark of the one before it, so update="true" on the first
            // of three items covers all three if the others have none. With no earlier mark in the
            // collection it stays empty.
            if (marca.isEmpty())
                marca = marcaAnterior;
            marcaAnterior = marca;
            Campos campos;
            // The count rises here, so the message numbers items from one within their collection,
            // unlike falhaItem, which numbers them over the whole file.
            const QString registro = QStringLiteral("o item %1 da coleção \"%2\"")
                                         .arg(++itensDaColecao)
                                         .arg(nomeColecaoSIASUS(static_cast<TipoItemSIASUS>(tipoColecao)));
            // Starts at 1 for the item's own start tag. A field is read through to its end tag by
            // texto, so the next EndElement seen in this loop is the item's.
            int nivel = 1;
            while (nivel > 0) {
                const auto t = leitor.proximo();
                if (t == QXmlStreamReader::StartElement) {
                    const QString campo = leitor.xml.name().toString();
                    campos.inserir(leitor, registro, campo, leitor.texto());
                } else if (t == QXmlStreamReader::EndElement) {
                    --nivel;
                }
            }
            // Balances the item's end tag, so the depth is again that of the collection; the test
            // that closes the collection depends on it.
            --profundidade;
            itens.push_back({marca, montarRegistro(tipoColecao, leitor, campos)});
        } else if (profundidade == 2 && (nome == QLatin1String("versao") || nome == QLatin1String("data"))) {
            lerVersaoOuData(leitor, nome, versao, data, temVersao, temData);
            // The end tag was consumed by lerVersaoOuData.
            --profundidade;
        } else if (const int tipo = tipoDaColecao(nome); tipo >= 0) {
            // Unlike the version and the date, a collection is recognised at any depth, so its
            // depth is recorded for the closing test.
            tipoColecao = tipo;
            profundidadeColecao = profundidade;
            itensDaColecao = 0;
            // The inherited mark must not cross into another collection: a "D" at the end of one
            // would otherwise turn unmarked items of the next into deletions.
            marcaAnterior.clear();
        }
    }
}

// True as soon as one kind has one record inserted, updated or deleted; a run in which every item
// was skipped gives false.
bool ContagemSIASUS::algumaAlteracao() const
{
    for (int i = 0; i < quantidadeTiposSIASUS; ++i)
        if (inseridos[i] || atualizados[i] || excluidos[i])
            return true;
    return false;
}

// Counts what the file asks for, by mark, without looking at the database. The figures may be
// higher than those of aplicarItensSIASUS, which counts only the writes made. Items with another
// mark are not counted.
ContagemSIASUS contarItensSIASUS(const std::vector<ItemSIASUS>& itens)
{
    ContagemSIASUS contagem;
    for (const ItemSIASUS& item : itens) {
        const int tipo = static_cast<int>(item.tipo());
        if (item.marca == QLatin1String("I"))
            ++contagem.inseridos[tipo];
        else if (item.marca == QLatin1String("U"))
            ++contagem.atualizados[tipo];
        else if (item.marca == QLatin1String("D"))
            ++contagem.excluidos[tipo];
    }
    return contagem;
}

// Applies the items in order and returns the writes made. Items whose mark does not fit the
// present state are skipped without error, so the same insert twice in a file writes one row; a
// write that fails throws and stops the rest.
ContagemSIASUS aplicarItensSIASUS(const std::vector<ItemSIASUS>& itens, const std::function<void()>& aCadaItem)
{
    ContagemSIASUS contagem;
    Existencia existencia;
    // Has a name so that it lives until the function returns, past the whole transaction; an
    // unnamed object would be destroyed at the end of this statement.
    const TReusoDAOs reuso;
    emUmaTransacao([&] {
        for (std::size_t i = 0; i < itens.size(); ++i) {
            // Called before any item is judged, so it runs for the skipped ones too and a progress
            // count reaches the size of the list. An empty function is allowed.
            if (aCadaItem)
                aCadaItem();
            const ItemSIASUS& item = itens[i];
            const bool inserir = item.marca == QLatin1String("I");
            const bool atualizar = item.marca == QLatin1String("U");
            const bool deletar = item.marca == QLatin1String("D");
            // Without this, an item with an unknown or empty mark would count as a deletion
            // further down, where deletion is the last alternative.
            if (!inserir && !atualizar && !deletar)
                continue;
            const int tipo = static_cast<int>(item.tipo());
            const QString chave = chaveDe(item.registro);
            std::optional<Operacoes> operacoes;
            const bool existe = existeRegistroSIASUS(existencia, item, operacoes);
            if (inserir == existe)
                continue;   // insert of a row that exists, update or delete of a missing one
            // Built only now, when a write is certain, unless the existence test already had to
            // build it.
            if (!operacoes)
                operacoes = operacoesDe(item.registro);
            const bool gravado = inserir ? operacoes->inserir() : atualizar ? operacoes->atualizar() : operacoes->deletar();
            if (!gravado)
                falhaItem(i, tituloTipoSIASUS(item.tipo()), chave);
            // After the write, so later items of the same key see its result. With "I", "D", "I"
            // for one key in a new table, the answers are false, true, false and all three are
            // carried out.
            existencia.marcar(tipo, chave, !deletar);
            // The conditional picks one of the three arrays, and the kind then picks the counter
            // in it.
            ++(inserir ? contagem.inseridos : atualizar ? contagem.atualizados : contagem.excluidos)[tipo];
        }
    });
    return contagem;
}

// Lists every block even when its figures are zero, so the report has the same shape for any file.
QString textoSucessoSIASUS(const ContagemSIASUS& contagem)
{
    // Pairs a heading with the kind whose counters it shows; needed because the report has its own
    // order and its own wording, different from titulos.
    struct Bloco {
        const char* nome;
        int tipo;   // -1: attendance types, which the file never carries
    };
    using T = TipoItemSIASUS;
    const Bloco blocos[] = {
        {"Procedimento", int(T::Procedimento)},
        {"CBO", int(T::CBO)},
        {"Grupo Procedimento", int(T::Grupo)},
        {"Tipo de Atendimento", -1},
        {"Subgrupo de Procedimento", int(T::Subgrupo)},
        {"CID", int(T::CID)},
        {"Modalidades", int(T::Modalidade)},
        {"Procedimento CBO", int(T::ProcedimentoCBO)},
        {"Nivel Hierarquia", int(T::NivelHierarquia)},
        {"Procedimento CID", int(T::ProcedimentoCID)},
        {"Procedimento CID Secundário", int(T::ProcedimentoCIDSecundario)},
        {"Procedimento Modalidade", int(T::ProcedimentoModalidade)},
        {"Procedimento Registros", int(T::ProcedimentoRegistro)},
        {"Procedimento Nivel Hierarquia", int(T::ProcedimentoNivelHierarquia)},
        {"Registros", int(T::Registro)},
        {"CID capitulos", int(T::CidCapitulo)},
    };
    QStringList textos;
    for (const Bloco& bloco : blocos) {
        // The test for -1 must come before the indexing, which would otherwise read outside the
        // arrays; that block shows three zeros.
        const int inseridos = bloco.tipo < 0 ? 0 : contagem.inseridos[bloco.tipo];
        const int atualizados = bloco.tipo < 0 ? 0 : contagem.atualizados[bloco.tipo];
        const int excluidos = bloco.tipo < 0 ? 0 : contagem.excluidos[bloco.tipo];
        // With 3 inserted, none updated and 1 deleted, the CBO block ends in "inseridos(3),
        // atualizados(0)  e  excluidos(1)".
        textos << QString::fromUtf8(bloco.nome) + QStringLiteral(": \r\n  - Registros: inseridos(")
                      + QString::number(inseridos) + QStringLiteral("),  atualizados(") + QString::number(atualizados)
                      + QStringLiteral(")  e  excluidos(") + QString::number(excluidos) + QLatin1Char(')');
    }
    return QStringLiteral("Atualização realizada com sucesso...\r\n\r\n") + textos.join(QStringLiteral("\r\n"));
}

// Same rules as aplicarItensSIASUS, with one more reason to skip: an insert or update whose
// municipality is not found is listed in semMunicipio and the run goes on.
ResultadoUnidadesSaude aplicarUnidadesSaude(const std::vector<UnidadeSaudeMarcada>& unidades)
{
    ResultadoUnidadesSaude resultado;
    std::map<QString, bool> conhecidas;   // units this file's transaction wrote or deleted
    std::map<QString, QString> siasus;    // and the SIA/SUS code it wrote for them
    emUmaTransacao([&] {
        for (std::size_t i = 0; i < unidades.size(); ++i) {
            const UnidadeSaudeMarcada& item = unidades[i];
            const QString codigo = item.unidade.getCodCnesDv();
            const auto conhecida = conhecidas.find(codigo);
            // The memory is asked first and the database only for a unit this run has not touched,
            // since a unit deleted by an earlier item could still be found there.
            const bool existe = conhecida != conhecidas.end() ? conhecida->second
                                                              : TUnidadeSaude::existiUnidadeSaude(codigo) > 0;
            const bool inserir = item.marca == QLatin1String("I") && !existe;
            const bool atualizar = item.marca == QLatin1String("U") && existe;
            const bool deletar = item.marca == QLatin1String("D") && existe;
            // Covers the skipped cases together: an insert of a unit that exists, an update or
            // delete of one that does not, and a mark that is none of the three.
            if (!inserir && !atualizar && !deletar)
                continue;

            bool gravado = false;
            if (deletar) {
                // Deleting needs only the code, so it does not depend on the municipality being
                // known.
                gravado = TUnidadeSaude::deletarUnidadeSaude(codigo);
            } else {
                const std::unique_ptr<TMunicipio> municipio
                    = TMunicipio::buscarMunicipioCodigo(item.unidade.getCodMunicipio());
                if (!municipio) {
                    resultado.semMunicipio << QStringLiteral("%1 (%2)").arg(item.unidade.getCodCnes(),
                                                                            item.unidade.getCodMunicipio());
                    // Leaves before the memory and the counters are touched, so a later item for
                    // the same unit is judged as if this one had not been in the file.
                    continue;
                }
                // A copy, because the list is const and two fields are replaced before writing.
                TUnidadeSaude unidade = item.unidade;
                // The code from the file is replaced by the one the municipality found gives, so
                // the unit is stored with that form even if the file used another.
                unidade.setCodMunicipio(municipio->getCodigoDv());
                if (atualizar) {
                    // The file has no SIA/SUS code: the stored one stays (a
                    // row this file wrote is not read back before the commit).
                    const auto escrito = siasus.find(codigo);
                    // What this run wrote wins over the stored row. For an insert followed by an
                    // update of the same unit, the code comes from siasus and the database is not
                    // asked.
                    if (escrito != siasus.end())
                        unidade.setCodSiasus(escrito->second);
                    else if (const auto armazenada = TUnidadeSaude::buscarUnidadeSaudeCodigo(codigo))
                        unidade.setCodSiasus(armazenada->getCodSiasus());
                    gravado = TUnidadeSaude::atualizarUnidadeSaude(&unidade);
                } else {
                    gravado = TUnidadeSaude::inserirUnidadeSaude(&unidade) > 0;
                }
                // Recorded before the check below, which is harmless: a failed write throws, and
                // the map ends with the function.
                siasus[codigo] = unidade.getCodSiasus();
            }
            if (!gravado)
                throw ErroAplicacaoAtualizacao(
                    QStringLiteral("O registro %1 do arquivo (Unidade de Saúde %2) não pôde ser gravado.")
                        .arg(i + 1)
                        .arg(codigo)
                        .toStdString());
            // Reached only after a successful write; a later insert of a unit deleted here is then
            // allowed, and a second insert is skipped.
            conhecidas[codigo] = !deletar;
            ++(inserir ? resultado.inseridos : atualizar ? resultado.atualizados : resultado.excluidos);
        }
    });
    return resultado;
}

// The dialog starts in the application's folder and is limited to .xml;
// escolherArquivoXMLVerificado adds the checksum test to the choice.
QString escolherArquivoDados(QWidget* pai)
{
    return escolherArquivo(pai, QStringLiteral("Importar Dados"), Plataforma::atual().caminhoAplicacao(),
                           QStringLiteral("Arquivo de Dados(*.xml)"), "xml",
                           QStringLiteral("Tipo de arquivo inválido para importação"));
}

// Returns the absolute path only if the file agrees with the .md5 beside it. An empty result means
// either that nothing was chosen, with no message, or that the check failed, with avisoViolado
// already shown; the caller need not warn again.
QString escolherArquivoXMLVerificado(QWidget* pai, const QString& avisoViolado)
{
    const QString arquivo = escolherArquivoDados(pai);
    if (arquivo.isEmpty())
        return {};
    const QFileInfo info(arquivo);
    // Only the last suffix is replaced: "dados.v2.xml" looks for "dados.v2.md5" in the same
    // folder.
    const QString sidecar = info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".md5");
    bool integro = false;
    try {
        // The existence test comes first, so a missing .md5 counts as a failed check and the
        // comparison is not attempted.
        integro = QFileInfo::exists(sidecar) && verificarArquivoMD5(info.absoluteFilePath(), sidecar);
    } catch (const std::exception&) {
        // A checksum that cannot be computed or read is treated as one that differs, so the user
        // gets the same warning and no exception reaches the caller.
        integro = false;
    }
    if (!integro) {
        mensagemAviso(avisoViolado);
        return {};
    }
    return info.absoluteFilePath();
}
