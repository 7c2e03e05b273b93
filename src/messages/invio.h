#pragma once

// Sending, storing and deleting messages on the phone's SIM. Each is a success only when the
// phone itself answered OK: an error, a Cancel, a lost link or a closed port is a failure, and
// a PDU is written only after the phone's "> " prompt asked for it.

#include <QString>

#include <cstdint>

// Storage status of "AT+CMGW".
constexpr uint8_t StatoNonInviato = 2;
constexpr uint8_t StatoInviato = 3;

// Whether a PDU may go to the phone: not while it keeps text mode (TelefonoInModoTesto), and the
// user is then told why once the operation has ended. Every command that carries a PDU asks; so
// does, before it starts, a road that would first send or delete what it then stores.
bool PDUAccettati();

// Sends a new message with "AT+CMGS=140" under the wait window with Cancel (`testoAttesa`, or
// entry 372 when empty); on success IndiceSMS holds the message reference (empty when the
// reply gave none). The arguments before
// it are those of CodificaPDU. A failure sets `forseInviato`, when given, where the message went
// to the phone whole and no answer came for it (the link lost, the wait ended or cancelled): the
// phone may have sent it.
bool InviaSMSPDU(const QString& testo, const QString& numero, const QString& validita,
                 bool rapportoStato, const QString& dcs, const QString& testoAttesa = {},
                 bool* forseInviato = nullptr);

// Stores a PDU with "AT+CMGW=140,<stato>"; on success IndiceSMS holds the position (empty when
// the reply gave none).
bool ScriviSMSPDU(const QString& pdu, uint8_t stato);
// Stores a new message built by CodificaPDU.
bool ScriviSMS(const QString& testo, const QString& numero, const QString& validita,
               bool rapportoStato, const QString& dcs, uint8_t stato);

// The two below act on a stored message only while its position holds it: they read the position
// first ("AT+CMGR=") and go on only where the phone gives there the PDU `pdu`, the message the
// user was shown. Since it was read, the handset may have deleted it and another may have come in
// its place, which the user never saw. The status is not compared: reading a received message
// marks it read. Where the position holds something else, or nothing, they do nothing, set
// `cambiata`, when given, and leave the SIM to be read again (ModificheSIM, Telefono.SMSLetti);
// where it cannot be read (a refusal, a lost link) they do nothing either.

// Sends stored message `posizione` with "AT+CMSS=", under the wait window with Cancel. A failure
// sets `forseInviato`, when given, where the command went out and no answer came for it.
bool InviaSMSMemorizzato(int posizione, const QString& pdu, const QString& testoAttesa,
                         bool* forseInviato = nullptr, bool* cambiata = nullptr);
// Deletes position `posizione` with "AT+CMGD=", without the wait window.
bool CancellaSMSTelefono(int posizione, const QString& pdu, bool* cambiata = nullptr);

// `testo`, what did not happen, followed, where the position was found changed, by why.
QString ConPosizioneCambiata(const QString& testo, bool cambiata);
// Tells the user that a send failed: that the phone may have sent the message, where it may, so
// that a second send is thought over first; else catalogue entry `voceNonInviato`, and why where
// the position was found changed.
void SegnalaInvioFallito(bool forseInviato, int voceNonInviato, bool cambiata = false);

// How many stores and deletes so far may have changed what the SIM's positions hold (each one
// the phone did not refuse), and how many times a position was found changed: for views that
// must read the SIM again.
int ModificheSIM();
