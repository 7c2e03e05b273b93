#include "invio.h"

#include "attesa.h"
#include "catalogo.h"
#include "codifica.h"
#include "globali.h"
#include "interazione.h"
#include "letturasms.h"
#include "letture.h"
#include "risultati.h"
#include "scambio.h"

namespace {

constexpr int VoceInvioSMS = 372;
constexpr int VoceModoTesto = 915;
constexpr int VoceForseInviato = 966;
constexpr int VocePosizioneCambiata = 865;
const QString TestoPredefinito = QStringLiteral("kaboom");
// The length announced to the phone, which takes the PDU up to Ctrl-Z whatever its length.
const QString LunghezzaAnnunciata = QStringLiteral("140");

int modificheSIM = 0;

QString RigaPDU(const QString& pdu)
{
    return pdu + QChar(26);
}

// How a command that carries a PDU ended: whether the PDU went out after the prompt the command
// asked for, how its line ended and the reply to it.
struct EsitoPDU {
    bool scritto = false;
    EsitoAT esito = EsitoAT::Errore;
    QString risposta;
};

EsitoPDU ComandoConPDU(const QString& comando, const QString& pdu)
{
    EsitoPDU risultato;
    if (!PDUAccettati())
        return risultato;
    EsitoAT esito = EsitoAT::Ok;
    InviaComandoAT(comando, &esito);
    if (esito != EsitoAT::Prompt)
        return risultato;
    risultato.scritto = true;
    risultato.risposta = InviaComandoAT(RigaPDU(pdu), &risultato.esito);
    return risultato;
}

// The command went out and the phone never said how it ended (the link lost, the wait ended or
// cancelled): what it asked may have been done.
bool SenzaRispostaDopoLInvio(EsitoAT esito)
{
    return esito != EsitoAT::PortaChiusa && esito != EsitoAT::LineaOccupata
           && !RispostaDelTelefono(esito);
}

EsitoAT Esito(const QString& comando)
{
    EsitoAT esito = EsitoAT::Ok;
    InviaComandoAT(comando, &esito);
    return esito;
}

// A store or a delete may have changed the SIM unless it never went out or the phone refused
// it: also when the exchange ended before the phone could say.
void AnnotaModificaSIM(EsitoAT esito)
{
    if (esito != EsitoAT::Errore && esito != EsitoAT::PortaChiusa
        && esito != EsitoAT::LineaOccupata)
        ++modificheSIM;
}

enum class Controllo { Invariata, Cambiata, NonLetta };

// What position `posizione` holds now, against the message `pdu`.
Controllo ControllaPosizione(int posizione, const QString& pdu)
{
    const std::optional<PosizioneLetta> letta = ChiediPosizione(posizione);
    if (!letta)
        return Controllo::NonLetta;
    switch (letta->contenuto) {
    case ContenutoPosizione::Messaggio:
        return letta->pdu.compare(pdu, Qt::CaseInsensitive) == 0 ? Controllo::Invariata
                                                                 : Controllo::Cambiata;
    case ContenutoPosizione::Vuota:
        return Controllo::Cambiata;
    // A refusal says nothing of the position, and "invalid index" for one that held a message
    // may be a read that failed.
    case ContenutoPosizione::Rifiutata:
    case ContenutoPosizione::IndiceNonValido:
    case ContenutoPosizione::Illeggibile:
        break;
    }
    return Controllo::NonLetta;
}

// Whether position `posizione` still holds the message `pdu`; sets `cambiata`, when given, where
// it holds another or none, which leaves the SIM to be read again. A PDU is read in PDU mode only.
bool PosizioneInvariata(int posizione, const QString& pdu, bool* cambiata)
{
    const Controllo controllo
        = PDUAccettati() ? ControllaPosizione(posizione, pdu) : Controllo::NonLetta;
    if (controllo == Controllo::Cambiata) {
        ++modificheSIM;
        Telefono.SMSLetti = false;
    }
    if (cambiata)
        *cambiata = controllo == Controllo::Cambiata;
    return controllo == Controllo::Invariata;
}

QString Decimale(std::optional<int> numero)
{
    return numero ? QString::number(*numero) : QString();
}

void ConosciCentro()
{
    if (!Telefono.SMSCLetto)
        LeggiCentroSMS();
}

} // namespace

bool PDUAccettati()
{
    if (!TelefonoInModoTesto)
        return true;
    AvvisaDopoOperazione(Msg(VoceModoTesto), QMessageBox::Warning);
    return false;
}

bool InviaSMSPDU(const QString& testo, const QString& numero, const QString& validita,
                 bool rapportoStato, const QString& dcs, const QString& testoAttesa,
                 bool* forseInviato)
{
    ConosciCentro();
    const AttesaInCorso attesa(testoAttesa.isEmpty() ? Msg(VoceInvioSMS) : testoAttesa, true, true);
    const QString pdu = CodificaPDU(testo, numero, validita, rapportoStato, dcs);
    const EsitoPDU invio = ComandoConPDU(QStringLiteral("AT+CMGS=") + LunghezzaAnnunciata, pdu);
    if (forseInviato)
        *forseInviato = invio.scritto && SenzaRispostaDopoLInvio(invio.esito);
    if (invio.esito != EsitoAT::Ok)
        return false;
    IndiceSMS = Decimale(RiferimentoCMGS(invio.risposta));
    return true;
}

bool ScriviSMSPDU(const QString& pdu, uint8_t stato)
{
    ConosciCentro();
    const AttesaInCorso attesa(TestoPredefinito);
    const EsitoPDU scrittura
        = ComandoConPDU(QStringLiteral("AT+CMGW=%1,%2").arg(LunghezzaAnnunciata).arg(stato), pdu);
    if (scrittura.scritto)
        AnnotaModificaSIM(scrittura.esito);
    if (scrittura.esito != EsitoAT::Ok)
        return false;
    IndiceSMS = Decimale(PosizioneCMGW(scrittura.risposta));
    return true;
}

bool ScriviSMS(const QString& testo, const QString& numero, const QString& validita,
               bool rapportoStato, const QString& dcs, uint8_t stato)
{
    return ScriviSMSPDU(CodificaPDU(testo, numero, validita, rapportoStato, dcs), stato);
}

bool InviaSMSMemorizzato(int posizione, const QString& pdu, const QString& testoAttesa,
                         bool* forseInviato, bool* cambiata)
{
    const AttesaInCorso attesa(testoAttesa, true, true);
    if (forseInviato)
        *forseInviato = false;
    if (!PosizioneInvariata(posizione, pdu, cambiata))
        return false;
    const EsitoAT esito = Esito(QStringLiteral("AT+CMSS=%1").arg(posizione));
    if (forseInviato)
        *forseInviato = SenzaRispostaDopoLInvio(esito);
    return esito == EsitoAT::Ok;
}

bool CancellaSMSTelefono(int posizione, const QString& pdu, bool* cambiata)
{
    if (!PosizioneInvariata(posizione, pdu, cambiata))
        return false;
    const EsitoAT esito = Esito(QStringLiteral("AT+CMGD=%1").arg(posizione));
    AnnotaModificaSIM(esito);
    return esito == EsitoAT::Ok;
}

QString ConPosizioneCambiata(const QString& testo, bool cambiata)
{
    return cambiata ? testo + u'\n' + Msg(VocePosizioneCambiata) : testo;
}

void SegnalaInvioFallito(bool forseInviato, int voceNonInviato, bool cambiata)
{
    if (forseInviato)
        MsgBox(Msg(VoceForseInviato), QMessageBox::Warning);
    else
        MsgBox(ConPosizioneCambiata(Msg(voceNonInviato), cambiata), QMessageBox::Critical);
}

int ModificheSIM()
{
    return modificheSIM;
}
