// The vCalendar text of one phone reminder, as the phone gives it in its "vcs" object and as the
// reminders view shows it; then its trip to the phone and back, unchanged and changed in the
// dialog; and its trip through the reminder file.

#include "comune.h"

#include "prom_comune.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t lunghezza)
{
    Prepara();
    const QString testo = Testo(dati, lunghezza);
    const ::Promemoria prom = DecodificaVCalendar(testo);
    Verifica(NumeroLettere(DescriviProm(prom)) == NumeroLettere(DescriviProm(::Promemoria())),
             "every field of a reminder keeps its width in letters", DescriviProm(prom));
    NomeRipetizione(prom.Ripetizione);
    ControllaInvioProm(prom);
    TabellaProm tabella;
    tabella[1] = prom;
    ControllaFileProm(tabella);
    const ::Promemoria dalTelefono = PromDaTelefono(testo);
    Verifica(testo.isEmpty() || PromUsato(dalTelefono), "whatever a position holds is a reminder");
    ControllaInvioProm(dalTelefono);
    ControllaModifica(testo);
    return 0;
}
