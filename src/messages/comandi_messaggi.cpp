// The main window's commands on the selected message: delete, save to the archive or the SIM,
// send from the SIM, print.

#include "archivio.h"
#include "cartelle.h"
#include "catalogo.h"
#include "frmmain.h"
#include "frmsms.h"
#include "globali.h"
#include "interazione.h"
#include "invio.h"
#include "letturasms.h"
#include "listareport.h"
#include "messaggi.h"
#include "ricerche.h"
#include "rubrica.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>

namespace {

const QString DueAccapo = QStringLiteral("\n\n");

bool Conferma(const QString& testo, int voceTitolo)
{
    return MsgBox(testo, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, Msg(voceTitolo))
           == QMessageBox::Yes;
}

// A question about one message: its first line, the text, its last line.
QString DomandaSuMessaggio(int voceInizio, const MessaggioSMS& messaggio, const QString& fine)
{
    return Msg(voceInizio) + DueAccapo + messaggio.Testo + DueAccapo + fine;
}

} // namespace

// Returns null unless the main view is 2 and a row is selected whose first column parses as an
// integer that MessaggioIn finds in the folder; for example, a row reading "abc" gives null.
MessaggioSMS* Messaggi::messaggioScelto(uint8_t& cartella, uint8_t& posizione) const
{
    // The folder is written before any check, so a caller gets the selected folder even when null
    // is returned; DelSMS relies on it to show that folder again.
    cartella = CartellaDaChiave(f.ChiaveSelezionata());
    const QTreeWidgetItem* riga = f.List1->SelectedItem();
    if (f.CurrentView != 2 || !riga)
        return nullptr;
    bool numero = false;
    const int valore = riga->text(0).toInt(&numero);
    MessaggioSMS* messaggio = numero ? MessaggioIn(cartella, valore) : nullptr;
    // The position is written only on success, so a caller's own starting value stays when null is
    // returned.
    if (messaggio)
        posizione = static_cast<uint8_t>(valore);
    return messaggio;
}

void Messaggi::InviaSMS(bool numeroDaElenco, bool modoArchivio)
{
    mostrandoModifiche([&] {
        // Archive mode is used when the archive folder is selected and the caller asks for it, or
        // whenever no phone is connected; Send is then disabled.
        const bool archivio
            = (f.ChiaveSelezionata() == ChiaveCartella(Archivio) && modoArchivio) || !Connesso;
        frmSMS dialogo(f);
        dialogo.Carica();
        dialogo.setWindowTitle(Msg(archivio ? 248 : 249));
        dialogo.Modo = archivio ? QStringLiteral("1") : QStringLiteral("0");
        dialogo.pInvia->setEnabled(!archivio);
        // The number is filled in only when the caller asks for it and the selected row belongs to
        // a phonebook entry.
        if (const VoceRubrica* voce = VoceDellaRiga(f.List1->SelectedItem());
            numeroDaElenco && voce)
            dialogo.txtNum->setText(voce->Numero);
        dialogo.MostraEAttendi(dialogo.txtNum);
    });
}

void Messaggi::RispondiSMS()
{
    uint8_t cartella = Ricevuti;
    uint8_t posizione = 0;
    const MessaggioSMS* messaggio = messaggioScelto(cartella, posizione);
    // A reply needs a message in a phone folder; one from the archive opens nothing.
    if (!messaggio || cartella == Archivio)
        return;
    mostrandoModifiche([&] {
        frmSMS dialogo(f);
        dialogo.Carica();
        dialogo.txtNum->setText(messaggio->Numero);
        dialogo.ImpostaTesto(messaggio->Testo);
        // The recipient of a reply is the sender.
        dialogo.txtNum->setEnabled(false);
        dialogo.cmbRub->setVisible(false);
        dialogo.setWindowTitle(Msg(250));
        dialogo.Modo = QStringLiteral("1");
        dialogo.MostraEAttendi(dialogo.txtMess);
    });
}

void Messaggi::EditSMS()
{
    uint8_t cartella = Ricevuti;
    uint8_t posizione = 0;
    const MessaggioSMS* messaggio = messaggioScelto(cartella, posizione);
    if (!messaggio)
        return;
    mostrandoModifiche([&] {
        frmSMS dialogo(f);
        dialogo.Carica();
        // A received message opens with the dialog empty; only other folders fill in number and
        // text.
        if (cartella != Ricevuti) {
            dialogo.txtNum->setText(messaggio->Numero);
            dialogo.ImpostaTesto(messaggio->Testo);
            // Send is enabled only for a message outside the archive while a phone is connected.
            dialogo.pInvia->setEnabled(cartella != Archivio && Connesso);
        }
        dialogo.setWindowTitle(Msg(301));
        // The row cannot be null here, because messaggioScelto found a message from it; Modo takes
        // the row's first column, which is the message's position.
        dialogo.Modo = f.List1->SelectedItem()->text(0);
        dialogo.MostraEAttendi(dialogo.txtMess);
    });
}

void Messaggi::DelSMS()
{
    uint8_t cartella = Ricevuti;
    uint8_t posizione = 0;
    MessaggioSMS* messaggio = messaggioScelto(cartella, posizione);
    if (!messaggio)
        return;
    // Both branches ask the same question with a different last line; the archive deletes by
    // position, while the phone also gets the PDU the table holds.
    if (cartella == Archivio) {
        ArchivioNonScritto perche;
        if (Conferma(DomandaSuMessaggio(110, *messaggio, Msg(111)), 109)
            && !CancellaSMSArchivio(posizione, &perche))
            MsgBox(ConMotivo(Msg(113), perche), QMessageBox::Critical);
    } else if (Conferma(DomandaSuMessaggio(110, *messaggio, Msg(112)), 109)) {
        bool cambiata = false;
        // The table entry is emptied only when the phone confirms the deletion; on failure,
        // `cambiata` tells the user whether the position no longer held that message.
        if (CancellaSMSTelefono(posizione, messaggio->PDU, &cambiata)) {
            MsgBox(Msg(114), QMessageBox::Information);
            SvuotaPosizione(*messaggio);
        } else {
            MsgBox(ConPosizioneCambiata(Msg(113), cambiata), QMessageBox::Critical);
        }
    }
    // A position found changed is read afresh.
    ShowSMS(cartella);
}

void Messaggi::SalvaSMS()
{
    uint8_t cartella = Ricevuti;
    uint8_t posizione = 0;
    const MessaggioSMS* messaggio = messaggioScelto(cartella, posizione);
    if (!messaggio)
        return;
    mostrandoModifiche([&] {
        // A phone message goes to the archive, and an archived one goes to the SIM; only the SIM
        // branch refreshes the main window.
        if (cartella != Archivio) {
            salvaInArchivio(*messaggio);
        } else {
            salvaNellaSIM(*messaggio);
            f.Aggiorna();
        }
    });
}

void Messaggi::salvaInArchivio(const MessaggioSMS& messaggio)
{
    ArchivioNonScritto perche;
    // The archive is written only after the user answers Yes; `perche` carries the reason for any
    // failure into the error box.
    if (Conferma(DomandaSuMessaggio(269, messaggio, Msg(275)), 271)
        && !AggiungiSMSArchivio(messaggio.PDU, messaggio.Tipo, messaggio.Stato, &perche))
        MsgBox(ConMotivo(Msg(273), perche), QMessageBox::Critical);
}

void Messaggi::salvaNellaSIM(const MessaggioSMS& messaggio)
{
    if (!Conferma(DomandaSuMessaggio(269, messaggio, Msg(270)), 271))
        return;
    // On success the message ends with IndiceSMS, as the phone gave it.
    if (ScriviSMSPDU(messaggio.PDU, messaggio.Stato))
        MsgBox(Msg(272) + IndiceSMS, QMessageBox::Information);
    else
        MsgBox(Msg(273), QMessageBox::Critical);
}

void Messaggi::InviaSMSdaTel()
{
    uint8_t cartella = Ricevuti;
    uint8_t posizione = 0;
    MessaggioSMS* messaggio = messaggioScelto(cartella, posizione);
    // Only a message kept in the SIM can be sent from it.
    if (!messaggio || cartella == Archivio)
        return;
    const QString destinatario
        = Msg(277) + CercaNomeDaNumero(messaggio->Numero) + QStringLiteral(" ?");
    // Once sent it is deleted and stored again as sent: on a phone that could not store it, it
    // would be lost, and it is not sent.
    if (!Conferma(DomandaSuMessaggio(276, *messaggio, destinatario), 278) || !PDUAccettati())
        return;
    // The copy in the table is what was shown, what is sent and what is stored again.
    const QString pdu = messaggio->PDU;
    bool forseInviato = false;
    bool cambiata = false;
    // On failure, `forseInviato` picks the maybe-sent warning, and the folder is read again only
    // when the position was found changed.
    if (!InviaSMSMemorizzato(posizione, pdu, Msg(279), &forseInviato, &cambiata)) {
        SegnalaInvioFallito(forseInviato, 281, cambiata);
        if (cambiata)
            ShowSMS(cartella);
        return;
    }
    MsgBox(Msg(280), QMessageBox::Information);
    // The table is marked sent before the phone copy is replaced, so the main window shows it as
    // sent even if the later store fails.
    messaggio->Stato = StatoInviato;
    // Marked sent by storing it again with that status, so a failed store after the delete is
    // reported rather than passed over in silence.
    if (!CancellaSMSTelefono(posizione, pdu, &cambiata))
        MsgBoxFallimento(ConPosizioneCambiata(Msg(27), cambiata), QMessageBox::Information);
    else if (!ScriviSMSPDU(pdu, StatoInviato))
        MsgBox(Msg(273), QMessageBox::Critical);
    // The refresh runs whatever the delete and store gave.
    f.Aggiorna();
}

void Messaggi::StampaSMS()
{
    QPrinter stampante;
    // Printing stops if the print dialog is cancelled.
    if (!interazione().Stampa(&f, stampante))
        return;
    // Only the selection is printed when there is one, else the whole field.
    const QTextCursor selezione = f.txtSMS->textCursor();
    if (!selezione.hasSelection()) {
        f.txtSMS->print(&stampante);
        return;
    }
    QTextDocument documento;
    // The selected fragment is copied into a fresh document so that only it goes to the printer.
    QTextCursor(&documento).insertFragment(selezione.selection());
    documento.print(&stampante);
}
