#pragma once

// The program's files keep their texts in Windows-1252, as other programs sharing them expect: a
// letter the code page lacks is stored as "?"; a text longer than its fixed-width field is cut.
// Before such a file is written the user is told which texts would lose which letters, and which
// it would keep cut, and how.

#include "elencovoci.h"

#include <QString>

class QWidget;

class LetterePerse {
public:
    LetterePerse();
    // Notes `chi` (an entry, an operator, a list) when `testo` holds letters the files lack.
    void Annota(const QString& chi, const QString& testo);
    // Notes `chi` for a text the file's field cuts, with what it keeps of it (`tenuto`).
    void AnnotaTaglio(const QString& chi, const QString& tenuto);
    bool Nessuna() const { return elenco.Vuoto() && tagli.Vuoto(); }
    // The heading, then one line "who: letters" ("who : letters" in French) for each text noted;
    // then the cut texts' heading and their lines "who: what is kept". Either part alone when the
    // other has none.
    QString Testo() const;
    // Tells the user, once no exchange waits and no wait window is open; nothing when no letter
    // is lost nor text cut.
    void Avvisa() const;
    // Asks the user, with the question `domanda` after the texts, whether to write the file
    // all the same; true when no letter is lost nor text cut, or the user answers yes.
    bool Conferma(int domanda, QWidget* padre = nullptr) const;

private:
    ElencoVoci Elenco() const;

    ElencoVoci elenco;
    ElencoVoci tagli;
};
