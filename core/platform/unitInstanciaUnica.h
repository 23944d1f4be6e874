#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;

// One running program per user: the first start listens on a local socket
// named "Korva2011ModuloMunicipio"; a later start asks it to bring its window
// forward and ends.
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
    QString caminho;
    std::unique_ptr<QLocalServer> servidor;
};
