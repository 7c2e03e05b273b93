/*
 * Handles the '!' that marks a red name and checks an entry before it is written: NomeDaScrivere
 * strips the mark, cuts the rest and puts the mark back, and ErroreVoce measures that result.
 */
#include "inputvoce.h"

#include "ricerche.h"
#include "righeat.h"

namespace {
const QLatin1Char SegnoRosso('!');
constexpr int VoceNomeRichiesto = 932;
} // namespace

bool NomeRosso(const QString& nome)
{
    return nome.endsWith(SegnoRosso);
}

QString NomeSenzaSegno(const QString& nome)
{
    return NomeRosso(nome) ? nome.chopped(1) : nome;
}

QString NomeDaScrivere(const QString& nome, bool rossa, int limite, TaglioTesto taglia)
{
    QString senza = NomeSenzaSegno(nome);
    // A red name is cut one short so the mark still fits: with a limit of 16, 15 letters are kept
    // and then '!' is added.
    if (limite > 0 && taglia)
        senza = taglia(senza, rossa ? limite - 1 : limite);
    return rossa ? senza + SegnoRosso : senza;
}

// Gives the message number of the first fault, name before number, or 0 when the entry passes.
int ErroreVoce(const QString& nome, const QString& numero, bool rossa, const Lunghezze& limiti,
               SetCaratteri set, bool nomeRichiesto)
{
    if (nomeRichiesto && nome.isEmpty())
        return VoceNomeRichiesto;
    // A name limit of 0 checks no length.
    if (limiti.nome > 0 && LunghezzaNome(NomeDaScrivere(nome, rossa), set) > limiti.nome)
        return 386;
    if (!ValidaNumero(numero) || !NumeroEntro(numero, limiti.numero))
        return 387;
    return 0;
}
