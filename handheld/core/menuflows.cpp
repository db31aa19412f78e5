/*
 * Runs the sequences that lead to a document or a payment entry, each made of steps that are
 * looked up when needed. A step that is declined ends the flow with false, so the entry step,
 * which comes last, is reached only after the earlier ones agreed. A step that was never set
 * raises an error instead.
 */
#include "handheld/core/menuflows.h"

#include "handheld/core/settings.h"

#include <stdexcept>

namespace zd {

namespace {

// The name serves only for the error text, which tells which step has to be registered.
template <class Step>
const Step& Required(const Step& step, const char* name)
{
    if (!step)
        throw std::logic_error(std::string("Ana menü adımı tanımlı değil: ") + name);
    return step;
}

const CMenuFlowSteps& Steps()
{
    return MenuFlowSteps();
}

// The route step, then the currency step.
bool RouteAndCurrency(RootKaydi& root, CBelgeDoviz& doviz)
{
    return Required(Steps().rootBilgileri, "rootBilgileri")(root) && SelectBelgeDoviz(doviz);
}

} // namespace

CMenuFlowSteps& MenuFlowSteps()
{
    static CMenuFlowSteps steps;
    return steps;
}

bool SelectBelgeDoviz(CBelgeDoviz& doviz)
{
    // Reset first, so the caller gets the default currency both when currencies are switched off
    // and when the step is cancelled. The step works on a copy, which is taken over only on
    // success.
    doviz = CBelgeDoviz();
    if (!IsDovizEnabled())
        return true;
    CBelgeDoviz chosen = doviz;
    if (!Required(Steps().belgeOzellikleri, "belgeOzellikleri")(chosen))
        return false;
    doviz = chosen;
    return true;
}

bool SelectMusteriForBelge(RootKaydi& root)
{
    const std::optional<int> silme = AyarIntOfRow(CAyar::Silme);
    // Without the settings row the flow stops; with the search bit off it goes on and root keeps
    // its customer id.
    if (!silme)
        return false;
    if (!HasBit(*silme, kSilmeMusteriArama))
        return true;
    CMusteriSecimi musteri;
    if (!Required(Steps().musteriBul, "musteriBul")(root.FaturaTipi, musteri) || musteri.id == -1)
        return false;
    root.CariID = musteri.id;
    root.Unvani = musteri.unvan;
    return true;
}

bool RunYeniBelge(int faturaTipi, bool rootDisi)
{
    CBelgeIstegi istek;
    // Set before the steps run, because the customer search reads the type from root.
    istek.root.FaturaTipi = faturaTipi;
    istek.faturaTipi = faturaTipi;
    istek.rootDisi = rootDisi;
    if (!RouteAndCurrency(istek.root, istek.doviz))
        return false;
    // The search is tried only if the route gave no customer and rootMusteri declined.
    if (istek.root.CariID == -1 && !Required(Steps().rootMusteri, "rootMusteri")(istek.root)
        && !SelectMusteriForBelge(istek.root))
        return false;
    // No customer has one form from here on: 0 or -5 becomes -1.
    if (istek.root.CariID <= 0)
        istek.root.CariID = -1;
    if (!Required(Steps().rafKontrol, "rafKontrol")(istek.root))
        return false;
    Required(Steps().belgeGirisi, "belgeGirisi")(istek);
    // True means the entry was reached; its outcome is not reported.
    return true;
}

bool RunYeniCariSatisi()
{
    CBelgeIstegi istek;
    istek.yeniMusteri = true;
    if (!SelectBelgeDoviz(istek.doviz))
        return false;
    Required(Steps().belgeGirisi, "belgeGirisi")(istek);
    return true;
}

bool RunYeniTahsilat(int tahsilatModu, bool rootDisi)
{
    CTahsilatIstegi istek;
    istek.tahsilatModu = tahsilatModu;
    istek.rootDisi = rootDisi;
    if (!RouteAndCurrency(istek.root, istek.doviz))
        return false;
    Required(Steps().tahsilatGirisi, "tahsilatGirisi")(istek);
    return true;
}

bool RunEskiEvrakTahsilati()
{
    QString dbind;
    if (!Required(Steps().musteriSecici, "musteriSecici")(1, dbind))
        return false;
    CTahsilatIstegi istek;
    istek.tahsilatModu = 1;
    // The chosen dbind selects what is offered here, and the step fills in evrakId for the
    // payment.
    if (!Required(Steps().zimmetEvraklari, "zimmetEvraklari")(dbind, istek.evrakId))
        return false;
    Required(Steps().tahsilatGirisi, "tahsilatGirisi")(istek);
    return true;
}

} // namespace zd
