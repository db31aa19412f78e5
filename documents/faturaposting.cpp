/*
 * Takes a stored document's effect off the account balance and the stock counters, posts the
 * header amounts of the current one and warns about the stock level of the current line. Reversing
 * finds the stored document by table name and FBelgeID, so it has to run before those rows are
 * overwritten, while PostDocument reads the header fields held by the form.
 */
#include "documents/faturabaseform.h"

#include "documents/documentposting.h"
#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/messages/glyphs.h"
#include "framework/messages/messages.h"
#include "platform/db/query.h"
#include "platform/ui/cxgrid.h"

// The line-item document's effect on balances and stock counters, and its warnings.
namespace zd {

void TFaturaBaseForm::ReverseDocument()
{
    TBaseDataModule* dm = GetDataMod();
    // A cariSign of 0 means the type does not touch the account; otherwise the negated sign
    // cancels the earlier posting. Card numbers of 0 or less, such as -1, are skipped.
    const TFaturaTypeTraits& traits = FaturaTypeTraits(FFaturaType);
    // The stored header names the account the window was shown with (FEskiCarKartNo).
    if (traits.cariSign != 0 && FEskiCarKartNo > 0)
        PostStoredCariBakiye(dm->conn(), *Table(), FMainTableName, FBelgeID, -traits.cariSign);
    ReverseStokCounters();
}

void TFaturaBaseForm::ReverseStokCounters()
{
    ReverseStoredStok(GetDataMod()->conn(), *Table(), FFaturaType, FMainTableName, FDetayTableName, FBelgeID);
}

// Posts to the account now in FCariKart, which can differ from the FEskiCarKartNo that
// ReverseDocument checks.
void TFaturaBaseForm::PostDocument()
{
    const auto value = [this](const char* name) { return Baslik(QLatin1String(name)).AsFloat(); };
    PostHeaderBalance(GetDataMod()->conn(), *Table(), FFaturaType, FCariKart.KartNo, value("CARIDOVIZTUTARI"),
                      value("TUTARI"), value("KUR"));
}

// The comparison is strict: a limit of 1000 accepts a risk value of 999 but not one of 1000.
bool TFaturaBaseForm::IsWithinRiskLimit()
{
    return FCariKart.RiskLimiti > RiskValue(FFaturaType, Baslik(QStringLiteral("TUTARI")).AsFloat(), FCariKart.Bakiye);
}

bool TFaturaBaseForm::ShouldCheckStok()
{
    return true;
}

// Only informs the user and stops nothing. Orders are skipped, as is a closed or empty line set.
void TFaturaBaseForm::CheckStokSeviye()
{
    if (!ShouldCheckStok() || FFaturaType == ftAlinanSiparis || FFaturaType == ftVerilenSiparis || !detayQ->Active() ||
        detayQ->IsEmpty())
        return;
    const TStokSeviye line{DetayFloat("DEPO"), DetayFloat("MIKTARI"), DetayFloat("CARPAN"), DetayFloat("ALTSEVIYE"),
                           DetayFloat("USTSEVIYE")};
    const TStokUyarilari uyari = StokUyarilari(FFaturaType, line, FStokEksiMsg);
    if (FStokSeviyeMsg) {
        const QString dikkat = QStringLiteral("Dikkat");
        if (uyari.eksi)
            ShowMsg(dikkat, QStringLiteral("Ürün Miktarı Çok Düşük"), QStringLiteral("Olmayan ürün için işlem yapılıyor\r\n"),
                    glyph::kInformation);
        // The lower level rules out the upper one, but the missing stock warning above can appear
        // together with either.
        if (uyari.alt)
            ShowMsg(dikkat, QStringLiteral("Alt Seviye Çok Düşük"),
                    QStringLiteral("Bu ürün miktarı ALTSEVİYE'den aşağıya düştü\r\n"), glyph::kInformation);
        else if (uyari.ust)
            ShowMsg(dikkat, QStringLiteral("Üst Seviye Aşıldı"),
                    QStringLiteral("Bu ürün miktarı ÜSTSEVİYE'den yukarıya çıktı\r\n"), glyph::kInformation);
    }
    belgeGrid->setFocus();
}

}  // namespace zd
