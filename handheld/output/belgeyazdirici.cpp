/*
 * Prints one copy of a saved document: the layout is loaded first, then the document's type,
 * header and balances are read, and only then does the frame begin. A receipt goes to the port
 * without the page. The other kinds are placed on the shared page, whose last sheet is printed
 * just before the frame ends.
 */
#include "handheld/output/belgeyazdirici.h"

#include "handheld/core/localdatabase.h"
#include "handheld/core/printframe.h"
#include "handheld/core/settings.h"
#include "handheld/output/belgebaskisi.h"
#include "handheld/output/fisbaskisi.h"

namespace zd {

DizaynTipi DizaynTipiOf(CYazdirmaTipi tipi)
{
    // Indexed by the enumerator's value, so the entries must keep the order of CYazdirmaTipi:
    // Irsaliye is 2 and picks the third.
    static constexpr DizaynTipi kDizaynlar[] = {DizaynTipi::Fis, DizaynTipi::Fatura, DizaynTipi::Irsaliye,
                                                DizaynTipi::StokFisi, DizaynTipi::SiparisFisi};
    return kDizaynlar[int(tipi)];
}

bool CBelgeYazdirici::Print(const CYazdirmaIstegi& istek)
{
    try {
        return PrintCopy(istek);
    } catch (...) {
        // A database error stops the print; the port is not left open for the next one.
        m_yazici.Close();
        throw;
    }
}

bool CBelgeYazdirici::PrintCopy(const CYazdirmaIstegi& istek)
{
    m_dizayn.Load(DizaynTipiOf(istek.tipi));
    CLocalQuery tipi =
        LocalDatabase().ExecQuery(QStringLiteral("Select FaturaTipi From Fatura Where ID = ?"), {istek.faturaId});
    // A missing row gives type 0 here; whether the document exists is decided by
    // ReadYazdirmaBasligi below.
    const int faturaTipi = tipi.Eof() ? 0 : tipi.GetInt(0);
    tipi.Finalize();
    const std::optional<CYazdirmaBasligi> baslik = ReadYazdirmaBasligi(istek.faturaId, faturaTipi, istek.araIslem);
    if (!baslik) {
        m_yazici.Close();
        return false;
    }
    const CBakiyeler bakiyeler = ReadBakiyeler(istek.faturaId, faturaTipi, istek.araIslem, baslik->musteriId);

    SetUpBelgeSayfasi(m_sayfa, m_dizayn);
    const bool printer = ProgramSettings().YaziciTipi == 0;
    // The start text goes out trimmed, the end text as it is stored.
    CPrintFrame frame(m_yazici, {printer, istek.port, true, false, CPrintFrame::SentText(m_dizayn.baslarkenYaz, true),
                                 m_dizayn.biterkenYaz});
    frame.Begin();
    if (istek.tipi == CYazdirmaTipi::Fis) {
        PrintFis(m_yazici, istek.faturaId, faturaTipi, baslik->unvani, istek.kdvYaz, bakiyeler);
    } else {
        // Holds references to the page, port, layout and header, so it must not outlive them.
        const CBelgeBaskisi baski{m_sayfa, m_yazici, m_dizayn, istek.faturaId, faturaTipi, *baslik,
                                  istek.adres.isEmpty() ? baslik->adres : istek.adres};
        PlaceBaslik(baski);
        PlaceSatirlar(baski);
        // Must follow PlaceSatirlar, which prints the pages that fill and leaves the last one open
        // for what is placed here.
        PlaceToplamlar(baski, bakiyeler, istek.bakiyeYaz);
        if (istek.senet)
            PlaceSenet(baski, *istek.senet);
        m_sayfa.Print(m_yazici, ProgramSettings().TurkceYazici == 1);
    }
    frame.End();
    m_yazici.Close();
    return true;
}

} // namespace zd
