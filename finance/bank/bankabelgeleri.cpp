#include "finance/bank/bankabelgeleri.h"

#include "framework/data/basedatamod.h"
#include "framework/data/basetable.h"
#include "framework/forms/editorparts.h"
#include "framework/messages/messages.h"
#include "framework/operations/readers.h"
#include "masterdata/currency/kurlar.h"
#include "masterdata/sqlbase/postings.h"
#include "platform/db/query.h"

namespace zd {

namespace {

const char* const kKasaSQL = "Select ID, KASAADI, ACIKLAMA from TBLKASALAR";
const char* const kCariSQL = "Select KARTNO, FIRMAKODU, FIRMAADI, FIRMAUNVANI from TBLCARI WHERE DELETED = 0";
const char* const kBankaSQL = "Select KARTNO, BANKAKODU, BANKAADI from TBLBANKALAR";

}  // namespace

// --- cash deposit and withdrawal -------------------------------------------------------------

TbankaNakitGirisiFrm::TbankaNakitGirisiFrm(QWidget* parent)
    : TbankaHareketBaseFrm(parent), kasaQ(MakeNamedQuery(this, "kasaQ"))
{
    setObjectName(QStringLiteral("TbankaNakitGirisiFrm"));
    setWindowTitle(QStringLiteral("Bankaya Kasadan Nakit Girişi"));
    FMainTableName = QStringLiteral("TBLBANKANAKITGIRIS");
    FDetayTableName = QStringLiteral("TBLBANKANAKITGIRISDETAY");
    AddLineColumns(QStringLiteral("KASAID"), kasaQ, QStringLiteral("ID"), {QStringLiteral("KASAADI"), QStringLiteral("ACIKLAMA")},
                   {QStringLiteral("Kasa Adı"), QStringLiteral("Kasa Açıklaması")});
}

void TbankaNakitGirisiFrm::OpenDocument()
{
    TbankaHareketBaseFrm::OpenDocument();
    OpenLookup(kasaQ, QString::fromLatin1(kKasaSQL));
}

void TbankaNakitGirisiFrm::DropTempTables()
{
    kasaQ->Close();
    TbankaHareketBaseFrm::DropTempTables();
}

void TbankaNakitGirisiFrm::LoadDocument()
{
    LoadHeader();
    LoadLines({QStringLiteral("ID"), QStringLiteral("BASLIKID"), QStringLiteral("KASAID"), QStringLiteral("TUTAR"),
               QStringLiteral("ACIKLAMA"), QStringLiteral("KUR")});
}

bool TbankaNakitGirisiFrm::ValidateLine()
{
    return CheckLine(QStringLiteral("KASAID"));
}

TbankaNakitCikisiFrm::TbankaNakitCikisiFrm(QWidget* parent) : TbankaNakitGirisiFrm(parent)
{
    setObjectName(QStringLiteral("TbankaNakitCikisiFrm"));
    setWindowTitle(QStringLiteral("Bankadan Kasaya Nakit Çıkışı"));
    FMainTableName = QStringLiteral("TBLBANKANAKITCIKIS");
    FDetayTableName = QStringLiteral("TBLBANKANAKITCIKISDETAY");
}

// --- wire transfers --------------------------------------------------------------------------

TgelenHavaleFrm::TgelenHavaleFrm(QWidget* parent) : TbankaHareketBaseFrm(parent), cariQ(MakeNamedQuery(this, "cariQ"))
{
    setObjectName(QStringLiteral("TgelenHavaleFrm"));
    setWindowTitle(QStringLiteral("Gelen Havale"));
    FMainTableName = QStringLiteral("TBLBANKAGELENHAVALE");
    FDetayTableName = QStringLiteral("TBLBANKAGELENHAVALEDETAY");
    AddLineColumns(QStringLiteral("CARIID"), cariQ, QStringLiteral("KARTNO"),
                   {QStringLiteral("FIRMAKODU"), QStringLiteral("FIRMAADI"), QStringLiteral("FIRMAUNVANI")},
                   {QStringLiteral("Firma Kodu"), QStringLiteral("Firma Adı")});
}

void TgelenHavaleFrm::OpenDocument()
{
    TbankaHareketBaseFrm::OpenDocument();
    OpenLookup(cariQ, QString::fromLatin1(kCariSQL));
}

void TgelenHavaleFrm::DropTempTables()
{
    cariQ->Close();
    TbankaHareketBaseFrm::DropTempTables();
}

void TgelenHavaleFrm::LoadDocument()
{
    LoadHeader();
    LoadLines({QStringLiteral("ID"), QStringLiteral("BASLIKID"), QStringLiteral("CARIID"), QStringLiteral("TUTAR"),
               QStringLiteral("ACIKLAMA"), QStringLiteral("KUR")});
}

bool TgelenHavaleFrm::ValidateLine()
{
    return CheckLine(QStringLiteral("CARIID"));
}

void TgelenHavaleFrm::InsertDocument()
{
    TbankaHareketBaseFrm::InsertDocument();
    PostDocument();
}

void TgelenHavaleFrm::UpdateDocument()
{
    ReverseDocument();
    TbankaHareketBaseFrm::UpdateDocument();
    PostDocument();
}

bool TgelenHavaleFrm::CanDeleteLine()
{
    if (detayQ->FieldByName(QStringLiteral("EDITSTATUS")).AsInteger() == esAdded || detayQ->State() == dsInsert)
        return true;
    const QString count = QStringLiteral("Select COUNT(*) AS SAYAC FROM TBLFATURAKAPAT WHERE KAPATBELGETIPI = %1 AND "
                                         "KAPATBELGENO = %2")
                              .arg(FKapatBelgeTipi)
                              .arg(detayQ->FieldByName(QStringLiteral("ID")).AsLargeInt());
    if (GetDataMod()->GetDBValue(count, tempQ).toInt() < 1)
        return true;
    ShowMessageBox(QStringLiteral("Hata"), QStringLiteral("Hatalı İşlem"), 140,
                   QStringLiteral("Bu Evrak Fatura Kapatmada Kullanılmış\r\n\r\nSilinemez!"));
    return false;
}

// What the stored document posted, at its stored date and bank currency, as its cancellation
// takes it back.
void TgelenHavaleFrm::ReverseDocument()
{
    const std::unique_ptr<TBaseTable> d = CreateTableBuilder(GetDataMod()->ServerType());
    PostKayitliHavale(GetDataMod()->conn(), *d, FMainTableName, FBelgeID, -FBakiyeYonu);
}

void TgelenHavaleFrm::PostDocument()
{
    const ResultSet lines = GetDataMod()->conn().Fetch(
        QStringLiteral("Select CARIID, TUTAR from ") + DetayTableName() + QStringLiteral(" WHERE EDITSTATUS <> ") +
        QString::number(esDeleted));
    QList<HavaleSatiri> satirlar;
    for (const QVariantList& row : lines.rows)
        if (!row.value(0).isNull() && !row.value(1).isNull() && row.value(1).toDouble() != 0)
            satirlar.append({row.value(0).toInt(), row.value(1).toDouble()});
    const std::unique_ptr<TBaseTable> d = CreateTableBuilder(GetDataMod()->ServerType());
    PostHavaleSatirlari(GetDataMod()->conn(), *d, satirlar, Baslik(QStringLiteral("TARIH")).AsDateTime().date(),
                        FBanka.DovizID, FBakiyeYonu);
}

TgidenHavaleFrm::TgidenHavaleFrm(QWidget* parent) : TgelenHavaleFrm(parent)
{
    setObjectName(QStringLiteral("TgidenHavaleFrm"));
    setWindowTitle(QStringLiteral("Giden Havale"));
    FMainTableName = QStringLiteral("TBLBANKAGIDENHAVALE");
    FDetayTableName = QStringLiteral("TBLBANKAGIDENHAVALEDETAY");
    FBakiyeYonu = +1;
    FKapatBelgeTipi = 13;
}

// --- transfer between bank accounts ----------------------------------------------------------

TbankaVirmanFrm::TbankaVirmanFrm(QWidget* parent) : TbankaHareketBaseFrm(parent), bankaQ(MakeNamedQuery(this, "bankaQ"))
{
    setObjectName(QStringLiteral("TbankaVirmanFrm"));
    setWindowTitle(QStringLiteral("Hesaplar Arası Virman"));
    FMainTableName = QStringLiteral("TBLBANKAVIRMAN");
    FDetayTableName = QStringLiteral("TBLBANKAVIRMANDETAY");
    AddLineColumns(QStringLiteral("BANKAID"), bankaQ, QStringLiteral("KARTNO"),
                   {QStringLiteral("BANKAKODU"), QStringLiteral("BANKAADI")},
                   {QStringLiteral("Banka Kodu"), QStringLiteral("Banka Adı")});
}

void TbankaVirmanFrm::OpenDocument()
{
    TbankaHareketBaseFrm::OpenDocument();
    OpenLookup(bankaQ, QString::fromLatin1(kBankaSQL));
}

void TbankaVirmanFrm::DropTempTables()
{
    bankaQ->Close();
    TbankaHareketBaseFrm::DropTempTables();
}

void TbankaVirmanFrm::LoadDocument()
{
    LoadHeader();
    LoadLines({QStringLiteral("ID"), QStringLiteral("BASLIKID"), QStringLiteral("BANKAID"), QStringLiteral("TUTAR"),
               QStringLiteral("ACIKLAMA"), QStringLiteral("KUR")});
}

bool TbankaVirmanFrm::ValidateLine()
{
    return CheckLine(QStringLiteral("BANKAID"));
}

void TbankaVirmanFrm::detayDSDataChange(TDataSet& sender, TField* field)
{
    TbankaHareketBaseFrm::detayDSDataChange(sender, field);
    if (!field || field->FieldName().compare(QLatin1String("BANKAID"), Qt::CaseInsensitive) != 0)
        return;
    TSelectBanka target;
    ReadBanka(field->AsInteger(), QStringLiteral("KARTNO"), target);
    TKurBilgisi kur;
    kur.Tarih = Baslik(QStringLiteral("TARIH")).AsDateTime();
    GetKur(target.DovizID, kur);
    detayQ->FieldByName(QStringLiteral("KUR")).SetValue(kur.Satis);
}

}  // namespace zd
