#pragma once

// What a box that lists entries says: a heading, one line for each entry, "who: what" ("who :
// what" in French) where there is more to say of it, and a closing line, a question or what
// follows. However long the list, the box fits the screen: the list scrolls between the heading
// and the closing line, and the buttons stay in view. Roads show it with MsgBox.

#include <QMessageBox>
#include <QString>
#include <QStringList>

class QWidget;

class ElencoVoci {
public:
    // A text alone is a list of no lines under it.
    ElencoVoci(QString intestazione);

    // A line for `chi`, with `cosa` after the colon when there is more to say of it.
    void Aggiungi(const QString& chi, const QString& cosa = {});
    // The heading and the lines of `sezione`, as lines of this list.
    void Aggiungi(const ElencoVoci& sezione);
    // The same list, closed by `testo`.
    ElencoVoci ConChiusura(const QString& testo) const;

    bool Vuoto() const { return righe.isEmpty(); }
    const QString& Intestazione() const { return intestazione; }
    const QStringList& Righe() const { return righe; }
    const QString& Chiusura() const { return chiusura; }
    // The heading, the lines and the closing line, one to a line.
    QString Testo() const;

private:
    QString intestazione;
    QStringList righe;
    QString chiusura;
};

// The box itself, on the screen of `padre` (of the primary screen without one); returns the
// button pressed, that of Esc and of the window's close button as a message box has it.
QMessageBox::StandardButton MostraElencoVoci(QWidget* padre, QMessageBox::Icon icona,
                                             const QString& titolo, const ElencoVoci& elenco,
                                             QMessageBox::StandardButtons pulsanti);
