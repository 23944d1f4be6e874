#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <map>
#include <memory>

class QSocketNotifier;

// One running program per user: the first start listens on a local socket
// named "Korva2011ModuloMunicipio"; a later start asks it to bring its window
// forward and ends. (A socket of the system's own: the program's start does
// not wait for a network library to load.)
class TInstanciaUnica : public QObject {
    Q_OBJECT

public:
    explicit TInstanciaUnica(const QString& nome = QStringLiteral("Korva2011ModuloMunicipio"),
                             QObject* parent = nullptr);
    ~TInstanciaUnica() override;

    // True when another instance answered (and was asked to come forward);
    // false when this one is now the running instance.
    bool outraEmExecucao();

signals:
    void trazerParaFrente();

private:
    // What a later start has sent so far, until it closes its end.
    struct Cliente {
        std::unique_ptr<QSocketNotifier> aviso;
        QByteArray recebido;
    };

    // Listens on caminho, which only this user may reach.
    void escutar();
    void aceitar();
    void ler(int descritor);

    QString caminho;
    int servidor = -1;
    std::unique_ptr<QSocketNotifier> avisoServidor;
    std::map<int, Cliente> clientes;
};
