/*
 * Keeps two lists of notes, each under its own catalog heading: texts holding letters the files
 * lack, and texts their fields cut. It joins the two lists into one for display. Annota records a
 * text only when LettereNonInFile finds lost letters in it. Avvisa queues the joined list as a
 * warning for when the operation ends, while Conferma asks a yes/no question at once and skips
 * asking when nothing was noted.
 */
#include "lettereperse.h"

#include "catalogo.h"
#include "interazione.h"
#include "scambio.h"
#include "setcaratteri.h"

namespace {

constexpr int VoceLetterePerse = 940;
constexpr int VoceTestiTagliati = 829;

} // namespace

LetterePerse::LetterePerse() : elenco(Msg(VoceLetterePerse)), tagli(Msg(VoceTestiTagliati)) {}

void LetterePerse::Annota(const QString& chi, const QString& testo)
{
    if (const QString perse = LettereNonInFile(testo); !perse.isEmpty())
        elenco.Aggiungi(chi, perse);
}

void LetterePerse::AnnotaTaglio(const QString& chi, const QString& tenuto)
{
    tagli.Aggiungi(chi, tenuto);
}

ElencoVoci LetterePerse::Elenco() const
{
    // With no lost letters the cut list is returned on its own, heading included.
    if (elenco.Vuoto())
        return tagli;
    ElencoVoci tutto = elenco;
    if (!tagli.Vuoto())
        tutto.Aggiungi(tagli);
    return tutto;
}

QString LetterePerse::Testo() const
{
    return Elenco().Testo();
}

void LetterePerse::Avvisa() const
{
    if (Nessuna())
        return;
    AvvisaDopoOperazione(Elenco(), QMessageBox::Warning);
    // This shows the warning at once when no operation is running; otherwise the end-of-operation
    // check that AvvisaDopoOperazione scheduled shows it later.
    MostraAvvisiInSospeso();
}

bool LetterePerse::Conferma(int domanda, QWidget* padre) const
{
    // The check short-circuits, so when nothing was noted no box opens and the caller writes the
    // file.
    return Nessuna()
           || MsgBox(Elenco().ConChiusura(Msg(domanda)), QMessageBox::Question,
                     QMessageBox::Yes | QMessageBox::No, QString(), padre)
                  == QMessageBox::Yes;
}
