#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

// An update script as the runner takes it: the version from its header line,
// then the statements to execute and the points where it commits.
struct TScriptAtualizacao {
    struct Passo {
        enum class Tipo { Executar, Confirmar };
        Tipo tipo = Tipo::Executar;
        QString instrucao; // the statement, its lines trimmed and joined with blanks, ";" kept
        QString linha;     // the script line that ends the step, as read
        int numeroLinha = 0;
    };

    QString versao;
    int linhasAposCabecalho = 0;
    std::vector<Passo> passos;

    // Reads the script's lines. A statement that never reaches its ";" (before
    // a "COMMIT;" line or at the end) makes the whole script refused before
    // anything runs: ErroScript says where.
    static TScriptAtualizacao interpretar(const QStringList& linhas);
    // The script's text: UTF-8 when the bytes are valid UTF-8, windows-1252
    // when they hold no UTF-8 sequence at all; a mix raises ErroScript naming the line.
    static QString decodificar(const QByteArray& bytes);
    // Reads the file and interprets it; a file that cannot be read raises.
    static TScriptAtualizacao carregar(const QString& caminho);
};

class ErroScript : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
