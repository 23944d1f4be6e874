#pragma once

// The navigation bars of the main window: a titled group of items that folds
// up when its title is clicked. Each item has a caption, a tag (the page it
// opens), a visibility fixed when the bar is built and an enabled state the
// program changes. The bar's object name is its name ("barTulpe"), the item's
// object name is the item's name ("paginaInicial"), and the items keep their
// order: item(3) of "barRelatorio" is what the stored links call
// "barRelatorio.Items[3]".

#include <QAbstractButton>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>

class QVBoxLayout;
class TJvXPBar;

class TJvXPBarItem : public QAbstractButton {
    Q_OBJECT

public:
    TJvXPBarItem(TJvXPBar* barra, int indice, const QString& legenda, const QString& nome, int tag,
                 bool visivel);

    TJvXPBar* barra() const { return barraDona; }
    // Position in its bar.
    int indice() const { return posicao; }
    // The page index it opens; -1 for an item that opens no page.
    int tag() const { return valorTag; }
    void setTag(int valor) { valorTag = valor; }

    // Whether the item shows when its bar is open. Folding the bar hides every
    // item without changing this.
    bool isVisivel() const { return visivel; }
    void setVisivel(bool valor);

    // What a click on the item runs (through executarTratador, so a silent
    // abort or an exception ends only the handler); replaces the one before.
    // Nothing runs while the item is disabled.
    void definirTratador(std::function<void()> tratador);
    bool temTratador() const { return static_cast<bool>(tratadorClique); }
    const std::function<void()>& tratador() const { return tratadorClique; }
    // Runs the handler as the program calls it directly, whether the item is enabled or not.
    void acionar();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;
    void enterEvent(QEnterEvent* evento) override;
    void leaveEvent(QEvent* evento) override;

private:

    TJvXPBar* barraDona;
    int posicao;
    int valorTag;
    bool visivel;
    bool sobMouse = false;
    std::function<void()> tratadorClique;
};

class TJvXPBar : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString caption READ caption WRITE setCaption)
    Q_PROPERTY(bool collapsed READ collapsed WRITE setCollapsed NOTIFY collapsedChanged)

public:
    explicit TJvXPBar(QWidget* pai = nullptr);

    QString caption() const { return legenda; }
    void setCaption(const QString& texto);

    bool collapsed() const { return recolhida; }
    void setCollapsed(bool valor);

    // Items of the bar act as one radio group: checking one unchecks the others.
    bool grupoRadio() const { return radio; }
    void setGrupoRadio(bool valor);

    // Appends an item; its index is the number of items before it.
    TJvXPBarItem* adicionarItem(const QString& legenda, const QString& nome, int tag, bool visivel);
    // nullptr when there is no item at that index.
    TJvXPBarItem* item(int indice) const;
    int count() const { return static_cast<int>(itens.size()); }
    const QList<TJvXPBarItem*>& items() const { return itens; }

    // The title strip that folds and unfolds the bar (object name "cabecalho").
    QAbstractButton* cabecalho() const { return botaoCabecalho; }

signals:
    void collapsedChanged(bool recolhida);

private:
    friend class TJvXPBarItem;
    void atualizarItens();

    QString legenda;
    bool recolhida = false;
    bool radio = false;
    QAbstractButton* botaoCabecalho;
    QWidget* areaItens;
    QVBoxLayout* layoutItens;
    QList<TJvXPBarItem*> itens;
};
