/*
 * Ties the message part of the main window to the archive and SIM reading code. Loading the
 * archive warns of bytes dropped from a damaged archive and of an archive that could not be read
 * or made, while SIM reads go straight to the free functions. mostrandoModifiche runs a command
 * between two readings of the SIM and archive change counters, and redraws the shown folder only
 * when that folder's own counter moved.
 */
#include "messaggi.h"

#include "archivio.h"
#include "cartelle.h"
#include "catalogo.h"
#include "frmmain.h"
#include "globali.h"
#include "interazione.h"
#include "invio.h"
#include "letturasms.h"
#include "pdu.h"

#include <QDir>

namespace {

// Catalogue entries used by Msg and Spiegazione in the archive warnings.
constexpr int VoceArchivioDanneggiato = 792;
constexpr int VoceCopiaConservata = 793;
constexpr int VoceArchivioIlleggibile = 800;
constexpr int VoceArchivioNonSovrascritto = 801;
constexpr int VoceArchivioNonCreato = 863;
constexpr int VoceArchivioDaCreare = 864;

} // namespace

Messaggi::Messaggi(frmMain& finestra) : f(finestra) {}

void Messaggi::LinguaCambiata()
{
    for (MessaggioSMS& messaggio : Telefono.SMS)
        RinnovaTestoRapporto(messaggio);
    for (MessaggioSMS& messaggio : ArchivioSMS)
        RinnovaTestoRapporto(messaggio);
}

bool Messaggi::CaricaArchivioSMS()
{
    // The load comes first, and damage and unreadability are asked for afterwards, each on its
    // own, so one load can bring both warnings.
    const bool letto = ::CaricaArchivioSMS();
    if (const std::optional<DannoArchivio> danno = DannoDaSegnalare())
        MsgBox(Msg(VoceArchivioDanneggiato) + QString::number(danno->byteScartati)
                   + QStringLiteral("\n") + Msg(VoceCopiaConservata)
                   + QDir::toNativeSeparators(danno->copia),
               QMessageBox::Warning);
    // An absent archive that could not be made is refused with the write's reason.
    if (const std::optional<FileRifiutato> rifiuto = IlleggibileDaSegnalare()) {
        // A refused write shows entries 863 and 864; any other refusal shows 800 and 801.
        const bool nonCreato = rifiuto->motivo == MotivoFileRifiutato::Scrittura;
        MsgBox(rifiuto->Spiegazione(nonCreato ? VoceArchivioNonCreato : VoceArchivioIlleggibile)
                   + QStringLiteral("\n")
                   + Msg(nonCreato ? VoceArchivioDaCreare : VoceArchivioNonSovrascritto),
               QMessageBox::Warning);
    }
    return letto;
}

void Messaggi::LeggiTuttiSMS()
{
    ::LeggiTuttiSMS();
}

void Messaggi::LeggiSMS(uint8_t& posizione)
{
    ::LeggiSMS(posizione);
}

void Messaggi::mostrandoModifiche(const std::function<void()>& comando)
{
    const int simPrima = ModificheSIM();
    const int archivioPrima = ModificheArchivio();
    comando();
    const bool sim = ModificheSIM() != simPrima;
    const bool archivio = ModificheArchivio() != archivioPrima;
    // What the view on show lists is no longer the phone's: a link lost under its next read
    // must not leave it on show.
    if (sim) {
        Telefono.SMSLetti = false;
        f.VistaMostrata.clear();
    }
    if (f.CurrentView != 2)
        return;
    uint8_t cartella = CartellaDaChiave(f.ChiaveSelezionata());
    // The archive folder is redrawn only when the archive counter moved, and any other folder only
    // when the SIM counter did.
    if (cartella == Archivio ? archivio : sim)
        ShowSMS(cartella);
}
