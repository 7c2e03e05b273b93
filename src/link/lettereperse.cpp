#include "lettereperse.h"

#include "catalogo.h"
#include "interazione.h"
#include "scambio.h"
#include "setcaratteri.h"

namespace {

constexpr int VoceLetterePerse = 940;

} // namespace

LetterePerse::LetterePerse() : elenco(Msg(VoceLetterePerse)) {}

void LetterePerse::Annota(const QString& chi, const QString& testo)
{
    if (const QString perse = LettereNonInFile(testo); !perse.isEmpty())
        elenco.Aggiungi(chi, perse);
}

QString LetterePerse::Testo() const
{
    return elenco.Testo();
}

void LetterePerse::Avvisa() const
{
    if (Nessuna())
        return;
    AvvisaDopoOperazione(elenco, QMessageBox::Warning);
    MostraAvvisiInSospeso();
}

bool LetterePerse::Conferma(int domanda, QWidget* padre) const
{
    return Nessuna()
           || MsgBox(elenco.ConChiusura(Msg(domanda)), QMessageBox::Question,
                     QMessageBox::Yes | QMessageBox::No, QString(), padre)
                  == QMessageBox::Yes;
}
