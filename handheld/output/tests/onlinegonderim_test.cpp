/*
 * Tests the sending run beneath the dialogs, from the login to the mark on each local record.
 * COnlineGonderim reads unsent records, sends each document in a transaction with a key in
 * ONLINEALINAN, and marks it locally after the commit. The key is what makes repetition harmless:
 * a document whose reply was lost is recognised on the next run and marked without being stored
 * twice. The first group talks to the server directly and covers full runs, refusals and failures
 * at the start; the second puts a relay in between to lose replies, cut requests, replay frames or
 * stall.
 */
#include "handheld/core/deviceconfig.h"
#include "handheld/core/localdatabase.h"
#include "handheld/core/sleeper.h"
#include "handheld/output/onlinegonderim.h"
#include "handheld/output/onlineistemci.h"
#include "handheld/output/tests/onlinegonderimfixture.h"
#include "testsupport/onlinerelay.h"

#include <gtest/gtest.h>

namespace zd {
namespace {

using namespace std::chrono_literals;

// All six choices on, which is the fullest send; an empty selection still sends new customers and
// stocks.
const COnlineGonderimSecimi kHepsi{true, true, true, true, true, true};

class OnlineGonderimTest : public test::OnlineSendTest {
protected:
    void SetUp() override
    {
        OnlineSendTest::SetUp();
        // A dead server costs one second per wait, which keeps the tests on stalls and lost
        // replies short.
        m_istemci.SetTimeouts(1000ms, 1000ms);
    }

    // Sends once with the current settings and returns the result, leaving the status texts of
    // this run alone in m_durumlar. Port 0 means the server's own port; the relay tests pass the
    // relay's. The settings must exist, as their result is dereferenced unchecked.
    COnlineGonderimSonucu Gonder(const COnlineGonderimSecimi& secim, quint16 port = 0)
    {
        m_durumlar.clear();
        COnlineGonderim gonderim(m_istemci, *ReadOnlineAyarlari(), [this](const QString& durum) {
            // The text is stored before the hook runs, so a hook that breaks the connection cannot
            // lose the text that triggered it.
            m_durumlar.append(durum);
            if (m_durumAni)
                m_durumAni(durum);
        });
        return gonderim.Calistir(QStringLiteral("127.0.0.1"), QString::number(port ? port : m_server->Port()), secim);
    }
    // The local marks of every record kind, in the order of the steps.
    static QString Isaretler()
    {
        // Gives one column for each kind, joined by "|", and a comma list inside it where a kind
        // has several records. "1|1|1|1|1,1|1|1|1|1|1" thus means everything is sent, with two
        // invoices in the fifth column. The negative DBIND picks the customers and stocks created
        // on the device.
        return Local(QStringLiteral(
            "Select (Select Group_Concat(SendServer) From Musteri Where DBIND < 0), "
            "(Select Group_Concat(SendServer) From TumMusteriler Where DBIND < 0), "
            "(Select Group_Concat(SendServer) From Stok Where DBIND < 0), "
            "(Select Group_Concat(SendServer) From TumStoklar Where DBIND < 0), "
            "(Select Group_Concat(SendServer) From Fatura), (Select Group_Concat(SendServer) From Tahsilat), "
            "(Select Group_Concat(SendServer) From HARCAMA), (Select Group_Concat(SendServer) From Ziyaret), "
            "(Select Group_Concat(SendServer) From HAREKETBASLIK), (Select Group_Concat(SendServer) From DEPOGONDERBASLIK)"));
    }

    COnlineIstemci m_istemci;
    QStringList m_durumlar;
    // Called with each status text; tests use it to act at an exact point of the run. Empty means
    // no action.
    std::function<void(const QString&)> m_durumAni;
};

TEST_F(OnlineGonderimTest, EveryStepArrivesAsItsGoldenRowsOnceAndIsMarked)
{
    ASSERT_EQ(Gonder(kHepsi), COnlineGonderimSonucu::Tamamlandi) << m_durumlar.join(u'\n').toStdString();
    EXPECT_EQ(m_durumlar.mid(0, 3), (QStringList{QStringLiteral("Socket Açılıyor"), QStringLiteral("Server'e Bağlanıyor"),
                                                 QStringLiteral("Yetki Kontrolü Yapılıyor")}));
    // The version itself may change, so only the beginning of this text is fixed.
    EXPECT_TRUE(m_durumlar[3].startsWith(QStringLiteral("Server Version: ")));
    // Invoices come first, then collections, expenses, visits and depot records. The new customers
    // and stocks go before them without a text of their own.
    EXPECT_EQ(m_durumlar.mid(4),
              (QStringList{QStringLiteral("1001 Nolu Fatura Gönderiliyor..."),
                           QStringLiteral("1002 Nolu Fatura Gönderiliyor..."), QStringLiteral("Tahsilatlar Okunuyor"),
                           QStringLiteral("07-03-2026 Tarihli Tahsilat Gönderiliyor..."),
                           QStringLiteral("Harcamalar Okunuyor"),
                           QStringLiteral("07.03.2026 Tarihli Harcama Gönderiliyor..."),
                           QStringLiteral("Ziyaretler Okunuyor"),
                           QStringLiteral("07.03.2026 Tarihli Ziyaret Gönderiliyor..."),
                           QStringLiteral("Depo Hareket Fişleri Gönderiliyor..."),
                           QStringLiteral("Gönderim Tamamlandı...")}));

    struct Golden {
        const char* sql;
        QStringList rows;
    };
    // Each entry is a query on the server with its exact rows, columns joined by "|". The
    // references between tables matter most: invoice 1002 carries -1, the DBIND of the new
    // customer, and invoice lines and payments carry the ID that the server gave their header, not
    // the local one. Columns the device leaves open must arrive as NULL, not as empty text or 0.
    const Golden golden[] = {
        {"Select Unvani, FirmaKodu, FirmaAdi, Adres, Telefon, DBIND, VergiDairesi, VergiNosu, Bakiye, Satis, Siparis, "
         "Tahsilat, RiskLimiti, OPSIYON, ISKONTO, PARABIRIMI From TumMusteriler",
         {QStringLiteral("Ali'nin Bakkalı|Y1|Ali|Çarşı 1|555|-1|Merkez|123|0|0|0|0|0|0|0|TL")}},
        {"Select StokKodu, Cinsi, KDV, Birimi, Barkod, DBIND From TumStoklar",
         {QStringLiteral("YS1|Yeni Çay|8|PAKET|869|-7")}},
        {"Select STOKNO, BIRIMADI, BARCODE, DBIND, KDV, KDVDAHIL, CARPAN, ODEMEPLANI, MusteriID, SATISFIYATI, "
         "SATISFIYATI3, ALISFIYATI1, ALISFIYATI3, SATISFIYATIPARABIRIMI, ALISFIYATI1PARABIRIMI, ALISFIYATI3PARABIRIMI "
         "From TumBirimlerEx Order By ID",
         {QStringLiteral("-7|PAKET|869|-70|8|0|1|-1|-1|12.5|12.5|12.5|12.5|TL|TL|TL"),
          QStringLiteral("-7|KOLI|869|-71|8|0|1|-1|-1|150|150|150|150|TL|TL|TL")}},
        {"Select FaturaNo, MusteriID, Tarih, Tutari, KDV, OpsiyonGun, Iskonto1, FaturaTipi, OzelKod1, OzelKod2, "
         "IslemZamani, KM, AraIslem, Kapali, IslemDovizi, IslemKuru, FirmaKodu, FirmaUnvani, PLASIYER, SiparisID, "
         "SevkTipi From Fatura Order By ID",
         {QStringLiteral("1001|101|05.03.2026|100.5|8.04|30|0|0|K1|NULL|05.03.2026 10:15|1200|0|1|TL|1|M101|"
                         "Bakkal Ahmet|P01|5001|0"),
          QStringLiteral("1002|-1|06.03.2026|20|1.6|NULL|NULL|0|NULL|NULL|NULL|1250|NULL|NULL|TL|1|Y1|"
                         "Ali'nin Bakkalı|P01|0|0")}},
        {"Select StokID, Miktari, FaturaID, Birimi, BirimExID, Fiati, SatirNet, KDV, PARABIRIMI, StokKodu, Cinsi, "
         "SERINO, SatirID From FaturaDetay Order By ID",
         {QStringLiteral("201|2|1|ADET|301|10|20|8|TL|S201|Şeker|NULL|9001"),
          QStringLiteral("202|1.5|1|KG|302|30|45|8|TL|S202|Un|NULL|9002"),
          QStringLiteral("203|3|1|ADET|303|11.5|34.5|8|TL|S203|Tuz|SN-1|9003"),
          QStringLiteral("201|2|2|ADET|301|10|20|8|TL|S201|Şeker|NULL|0")}},
        {"Select MusteriID, Tarih, Aciklama, Tutari, IslemZamani, KM, AraIslem, Modul, EvrakID, FaturaID, "
         "PARABIRIMI, KUR, PLASIYER, FirmaKodu, FirmaUnvani, EVRAKTIPI From Tahsilat",
         {QStringLiteral("101|07-03-2026|Peşin|400|07.03.2026 09:00|1300|0|0|7001|-1|TL|1|P01|M101|Bakkal Ahmet|3")}},
        {"Select TahsilatID, Tutari, PARABIRIMI, KUR From NAKIT", {QStringLiteral("1|100|TL|1")}},
        {"Select TahsilatID, CiroEden, CekNosu, Banka, Vade, Tutari, ODEMEPLANI, PARABIRIMI, KUR From CEK",
         {QStringLiteral("1|Ahmet|C-1|Ziraat|01.04.2026|150|-1|TL|1")}},
        {"Select TahsilatID, SenetNosu, Vade, Tutari, Sehir, PARABIRIMI, KUR From SENET",
         {QStringLiteral("1|SN-5|01.05.2026|50|Bursa|TL|1")}},
        {"Select TahsilatID, Tarih, Tutari, KartNosu, KartSonKullanmaTarihi, OnayKodu, TaksitSayisi From VISA",
         {QStringLiteral("1|07.03.2026|100|4111111111111111|12/28|A1B2|3")}},
        {"Select Tarih, Aciklama, Tutar, PLASIYER From HARCAMA", {QStringLiteral("07.03.2026|Yakıt|250.75|P01")}},
        {"Select MusteriID, Konu, Sonuc, Tarih, Aciklama, KM, PLASIYER, Unvani, IslemZamani From ZIYARET",
         {QStringLiteral("1|Satış|Olumlu|07.03.2026|Raf dolu|1310|P01|Bakkal Ahmet|07.03.2026 11:00")}},
        {"Select GIRISDEPO, CIKISDEPO, ISLEM, PLASIYER, GIRISDEPOADI, CIKISDEPOADI From HAREKETBASLIK Order By ID",
         {QStringLiteral("10|20|1|NULL|NULL|NULL"), QStringLiteral("10|20|2|P01|Araç 1|Merkez")}},
        {"Select BASLIKID, BIRIMID, MIKTAR, BARKOD, KOLIADEDI, CINSI, STOKKODU, BIRIMADI, KABULEDILEN From HAREKETDETAY "
         "Order By ID",
         {QStringLiteral("1|301|10|NULL|NULL|NULL|NULL|NULL|4"), QStringLiteral("2|301|4|111|1|Şeker|S201|ADET|0")}},
        {"Select DBIND, KABULEDILDI, PLASIYER From DEPOGONDERBASLIK", {QStringLiteral("8001|0|P01")}},
        {"Select ANAHTAR, TABLO From ONLINEALINAN Order By ID",
         {QStringLiteral("Y-7/TumMusteriler/2|TumMusteriler"), QStringLiteral("Y-7/TumStoklar/2|TumStoklar"),
          QStringLiteral("Y-7/Fatura/1|Fatura"), QStringLiteral("Y-7/Fatura/2|Fatura"),
          QStringLiteral("Y-7/Tahsilat/1|Tahsilat"), QStringLiteral("Y-7/HARCAMA/1|HARCAMA"),
          QStringLiteral("Y-7/Ziyaret/1|Ziyaret"), QStringLiteral("Y-7/HAREKETBASLIK/1|HAREKETBASLIK"),
          QStringLiteral("Y-7/DEPOGONDERBASLIK/1|DEPOGONDERBASLIK")}},
    };
    // Each query is compared on its own, so a failure names the table concerned and the others are
    // still checked.
    for (const Golden& g : golden)
        EXPECT_EQ(Server(QString::fromUtf8(g.sql)), g.rows) << g.sql;
    EXPECT_EQ(Isaretler(), QStringLiteral("1|1|1|1|1,1|1|1|1|1|1"));
    // The pauses between statements, each after its record's commit.
    EXPECT_EQ(m_bekleme, 250 + 2 * 150 + 4 * 350 + 2 * 350 + 4 * 250 + 250 + 250 + 3 * 150);

    const QString before = m_server->Dump();
    // With every mark set the second run finds nothing to send and still ends as complete; the
    // dump covers the whole server database, keys included.
    ASSERT_EQ(Gonder(kHepsi), COnlineGonderimSonucu::Tamamlandi);
    EXPECT_EQ(m_server->Dump(), before);
}

TEST_F(OnlineGonderimTest, WithNoBoxTickedOnlyTheNewCustomersAndStocksGo)
{
    ASSERT_EQ(Gonder({}), COnlineGonderimSonucu::Tamamlandi);
    EXPECT_EQ(Server(QStringLiteral("Select Count(*) From TumMusteriler")), QStringList{QStringLiteral("1")});
    EXPECT_EQ(Server(QStringLiteral("Select Count(*) From TumBirimlerEx")), QStringList{QStringLiteral("2")});
    // HAREKETBASLIK is not in this list because the server holds a row there from the start; the
    // mark of 0 below covers it.
    for (const char* table : {"Fatura", "FaturaDetay", "Tahsilat", "NAKIT", "HARCAMA", "ZIYARET", "DEPOGONDERBASLIK"})
        EXPECT_EQ(Server(QStringLiteral("Select Count(*) From %1").arg(QLatin1String(table))),
                  QStringList{QStringLiteral("0")})
            << table;
    // The first four columns are marked and the rest untouched, so new customers and stocks do not
    // depend on any box.
    EXPECT_EQ(Isaretler(), QStringLiteral("1|1|1|1|0,0|0|0|0|0|0"));
}

// The closing text of a run that went through all its steps but left at least one record behind.
const QString kEksik = QStringLiteral("Gönderim Tamamlandı, Gönderilemeyen Kayıtlar Var...");

TEST_F(OnlineGonderimTest, ARefusedDocumentStaysUnsentWholeAndEndsOnlyItsStep)
{
    struct Case {
        const char* name;
        const char* trigger;
    };
    // The first trigger refuses the document at once; the second lets its header and first line in
    // and refuses the line of stock 202. Both must leave the same empty tables, which shows that
    // header and lines share one transaction.
    const Case cases[] = {
        {"its header", "Create Trigger Ret Before Insert On Fatura When New.FaturaNo = 1001 "
                       "Begin Select Raise(Abort, 'ret'); End"},
        {"its second line", "Create Trigger Ret Before Insert On FaturaDetay When New.StokID = 202 "
                            "Begin Select Raise(Abort, 'ret'); End"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(m_server->Exec(QString::fromUtf8(c.trigger)));
        // Takes back the mark the previous case set, so the collection is offered again in each
        // round. The server keeps its key, and the count of 1 at the end shows that no second row
        // came of it.
        LocalDatabase().ExecDML(QStringLiteral("Update Tahsilat Set SendServer = 0"));
        ASSERT_EQ(Gonder(kHepsi), COnlineGonderimSonucu::Eksik);
        EXPECT_EQ(m_durumlar.last(), kEksik);
        const qsizetype at = m_durumlar.indexOf(QStringLiteral("1001 Nolu Fatura Gönderiliyor..."));
        ASSERT_GE(at, 0);
        EXPECT_EQ(m_durumlar.value(at + 1), QStringLiteral("SQL Gönderme Hatası"));
        // The refusal ends the invoice step, so the next invoice is not even tried, although
        // nothing is wrong with it.
        EXPECT_FALSE(m_durumlar.contains(QStringLiteral("1002 Nolu Fatura Gönderiliyor...")));
        for (const char* table : {"Fatura", "FaturaDetay"})
            EXPECT_EQ(Server(QStringLiteral("Select Count(*) From %1").arg(QLatin1String(table))),
                      QStringList{QStringLiteral("0")})
                << table;
        // The key must vanish with the document; if it stayed, the next run would take the invoice
        // for received and mark it without its data.
        EXPECT_EQ(Server(QStringLiteral("Select Count(*) From ONLINEALINAN Where TABLO = 'Fatura'")),
                  QStringList{QStringLiteral("0")});
        EXPECT_EQ(Local(QStringLiteral("Select Group_Concat(SendServer) From Fatura")), QStringLiteral("0,0"));
        // The later steps ran.
        EXPECT_EQ(Local(QStringLiteral("Select SendServer From Tahsilat")), QStringLiteral("1"));
        EXPECT_EQ(Local(QStringLiteral("Select SendServer From HAREKETBASLIK")), QStringLiteral("1"));
        ASSERT_TRUE(m_server->Exec(QStringLiteral("Drop Trigger Ret")));
    }
    // With the trigger gone the same records go through: three lines of the first invoice and one
    // of the second make 4.
    ASSERT_EQ(Gonder(kHepsi), COnlineGonderimSonucu::Tamamlandi);
    EXPECT_EQ(Server(QStringLiteral("Select Count(*) From FaturaDetay")), QStringList{QStringLiteral("4")});
    EXPECT_EQ(Server(QStringLiteral("Select Count(*) From Tahsilat")), QStringList{QStringLiteral("1")});
}

TEST_F(OnlineGonderimTest, AValueThatIsNoNumberKeepsItsRecordHomeWithALogRow)
{
    // SQLite stores the text as it is, even in a numeric column, so the value reaches the send
    // unchanged. A lenient conversion would turn it into 10 and book the invoice to another
    // customer.
    LocalDatabase().ExecDML(QStringLiteral("Update Musteri Set DBIND = '10a' Where ID = 1"));
    ASSERT_EQ(Gonder(kHepsi), COnlineGonderimSonucu::Eksik);
    EXPECT_EQ(m_durumlar.value(m_durumlar.indexOf(QStringLiteral("1001 Nolu Fatura Gönderiliyor...")) + 1),
              QStringLiteral("SQL Gönderme Hatası"));
    EXPECT_EQ(Server(QStringLiteral("Select Count(*) From Fatura")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(Local(QStringLiteral("Select Group_Concat(SendServer) From Fatura")), QStringLiteral("0,0"));
    // The collection of that customer stays home too; the other records went.
    EXPECT_EQ(Local(QStringLiteral("Select Modul, Aciklama From LOG")),
              QStringLiteral("Online|Fatura 1 gönderilemedi: DBIND yazılamıyor/"
                             "Online|Tahsilat 1 gönderilemedi: DBIND yazılamıyor"));
    // The second invoice is unmarked because its step ended, not because of an error of its own,
    // hence no log row for it. The visit goes, as it carries the local customer number and not
    // DBIND.
    EXPECT_EQ(Isaretler(), QStringLiteral("1|1|1|1|0,0|0|1|1|1|1"));
}

// With a send id a key reads like "Y-7/HARCAMA/1"; without one, the table and local ID are
// followed by 64 characters made from the content. Local IDs alone would collide between files
// that each begin at 1.
TEST_F(OnlineGonderimTest, AFileWithoutASendIdKeysItsRecordsByTheirContent)
{
    for (const char* yuklemeId : {"", "0"}) {
        SCOPED_TRACE(yuklemeId);
        LocalDatabase().ExecDML(QStringLiteral("Update AYARLAR Set YuklemeID = ?"), {QString::fromLatin1(yuklemeId)});
        // The expense is offered again in the second round. Its content is the same, so its key is
        // too, and the server still has one key and one row.
        LocalDatabase().ExecDML(QStringLiteral("Update HARCAMA Set SendServer = 0"));
        ASSERT_EQ(Gonder(kHepsi), COnlineGonderimSonucu::Tamamlandi);
        const QStringList keys = Server(QStringLiteral("Select ANAHTAR From ONLINEALINAN Where TABLO = 'HARCAMA'"));
        ASSERT_EQ(keys.size(), 1);
        EXPECT_TRUE(keys[0].startsWith(QStringLiteral("HARCAMA/1/"))) << keys[0].toStdString();
        EXPECT_EQ(keys[0].size(), QStringLiteral("HARCAMA/1/").size() + 64);
        EXPECT_EQ(Server(QStringLiteral("Select Count(*) From HARCAMA")), QStringList{QStringLiteral("1")});
    }
}

TEST_F(OnlineGonderimTest, ConnectionLoginAndDatabaseFailuresShowTheirTextAndSendNothing)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        QString port;
        COnlineGonderimSonucu sonuc;
        QString durum;
    };
    // The faults are not undone between the cases. That works because the order of the checks is
    // connection, login, database: the wrong password shows up although the program path is still
    // wrong, and the stopped server hides both. A different order of cases would give other
    // results.
    const Case cases[] = {
        {"a port that is no port", [] {}, QStringLiteral("0"), COnlineGonderimSonucu::BaglantiHatasi,
         QStringLiteral("Bağlantı Hatası")},
        {"a program path the server does not have",
         [] { LocalDatabase().ExecDML(QStringLiteral("Update AYARLAR Set APPPATH = 'Yok\\'")); }, QString(),
         COnlineGonderimSonucu::DataDosyasiYok, QStringLiteral("Data Dosyası Bulunamadı...")},
        {"a wrong password",
         [] {
             IniFile(DeviceConfigFileName()).WriteString(QStringLiteral("Online"), QStringLiteral("SIFRE"),
                                                         QStringLiteral("yanlış"));
         },
         QString(), COnlineGonderimSonucu::YetkiHatasi, QStringLiteral("Yetki Hatası")},
        {"no server listening", [this] { m_server->Stop(); }, QString(), COnlineGonderimSonucu::BaglantiHatasi,
         QStringLiteral("Bağlantı Hatası")},
    };
    // Read before the loop, because the last case stops the server.
    const quint16 port = m_server->Port();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        m_durumlar.clear();
        // Built here instead of through Gonder, which takes port 0 for the server's own and so
        // could not pass "0" as typed text.
        COnlineGonderim gonderim(m_istemci, *ReadOnlineAyarlari(), [this](const QString& d) { m_durumlar.append(d); });
        EXPECT_EQ(gonderim.Calistir(QStringLiteral("127.0.0.1"), c.port.isNull() ? QString::number(port) : c.port,
                                    kHepsi),
                  c.sonuc);
        EXPECT_EQ(m_durumlar.last(), c.durum);
        EXPECT_FALSE(m_istemci.IsConnected());
        // No mark may be set, not even for the new customers and stocks that go first.
        EXPECT_EQ(Isaretler(), QStringLiteral("0|0|0|0|0,0|0|0|0|0|0"));
        EXPECT_EQ(m_server->Rows(QStringLiteral("Select Count(*) From ONLINEALINAN")), QStringList{QStringLiteral("0")});
    }
}

class OnlineGonderimRadyoTest : public OnlineGonderimTest {
protected:
    void SetUp() override
    {
        OnlineGonderimTest::SetUp();
        // The relay needs the port of a running server, so it is made after the base's SetUp and
        // released before its TearDown.
        m_relay = std::make_unique<test::OnlineRelay>(m_server->Port());
    }
    void TearDown() override
    {
        m_relay.reset();
        OnlineGonderimTest::TearDown();
    }
    // The fault strikes when the first document's turn comes.
    void AtTheFirstDocument(std::function<void(test::OnlineRelay&)> fault)
    {
        // The text is reported before the document's first request, so the fault is in place for
        // the whole document. Waiting for it also lets the new customers and stocks through, whose
        // own commits and inserts would otherwise meet the fault first.
        m_durumAni = [this, fault](const QString& durum) {
            if (durum == QStringLiteral("1001 Nolu Fatura Gönderiliyor..."))
                fault(*m_relay);
        };
    }

    std::unique_ptr<test::OnlineRelay> m_relay;
};

TEST_F(OnlineGonderimRadyoTest, ALostCommitReplyIsFoundByTheNextRunAndNotStoredTwice)
{
    // The server stores the invoice, but the client never hears of it. It cannot tell this from a
    // failed commit and must leave the record unmarked.
    AtTheFirstDocument([](test::OnlineRelay& relay) { relay.SwallowReplyTo("COMMIT"); });
    ASSERT_EQ(Gonder(kHepsi, m_relay->Port()), COnlineGonderimSonucu::Eksik);
    EXPECT_TRUE(m_durumlar.contains(QStringLiteral("SQL Gönderme Hatası")));
    EXPECT_EQ(Local(QStringLiteral("Select Group_Concat(SendServer) From Fatura")), QStringLiteral("0,0"));
    // The first invoice is on the server while the device holds it as unsent: the disagreement the
    // key has to settle.
    EXPECT_EQ(Server(QStringLiteral("Select FaturaNo From Fatura")), QStringList{QStringLiteral("1001")});

    // The same text comes up again in the second run, so without this the fault would strike once
    // more.
    m_durumAni = {};
    ASSERT_EQ(Gonder(kHepsi, m_relay->Port()), COnlineGonderimSonucu::Tamamlandi);
    EXPECT_EQ(Local(QStringLiteral("Select Group_Concat(SendServer) From Fatura")), QStringLiteral("1,1"));
    // One row for each number: the first invoice was recognised by its key and just marked, the
    // second was sent normally.
    EXPECT_EQ(Server(QStringLiteral("Select FaturaNo, Count(*) From Fatura Group By FaturaNo Order By FaturaNo")),
              (QStringList{QStringLiteral("1001|1"), QStringLiteral("1002|1")}));
    EXPECT_EQ(Server(QStringLiteral("Select Count(*) From FaturaDetay")), QStringList{QStringLiteral("4")});
}

TEST_F(OnlineGonderimRadyoTest, ADropInALinesRequestLeavesNothingAndTheNextRunSendsItWhole)
{
    // The header has already been inserted when the cut comes, but without a commit. The count of
    // 0 below shows that the server drops the open transaction with the connection.
    AtTheFirstDocument([](test::OnlineRelay& relay) { relay.CutInRequest("Insert Into FaturaDetay"); });
    ASSERT_EQ(Gonder(kHepsi, m_relay->Port()), COnlineGonderimSonucu::Eksik);
    EXPECT_EQ(Local(QStringLiteral("Select Group_Concat(SendServer) From Fatura")), QStringLiteral("0,0"));
    EXPECT_EQ(Server(QStringLiteral("Select Count(*) From Fatura")), QStringList{QStringLiteral("0")});

    m_durumAni = {};
    ASSERT_EQ(Gonder(kHepsi, m_relay->Port()), COnlineGonderimSonucu::Tamamlandi);
    // Three lines belong to the first invoice and one to the second, so no line of the broken
    // attempt has stayed behind.
    EXPECT_EQ(Server(QStringLiteral("Select FaturaID, Count(*) From FaturaDetay Group By FaturaID")),
              (QStringList{QStringLiteral("1|3"), QStringLiteral("2|1")}));
}

TEST_F(OnlineGonderimRadyoTest, ARunsFramesReplayedOnANewConnectionAddNothing)
{
    ASSERT_EQ(Gonder(kHepsi, m_relay->Port()), COnlineGonderimSonucu::Tamamlandi);
    const QString before = m_server->Dump();
    ASSERT_FALSE(m_relay->Requests(0).isEmpty());
    // The recorded requests of the whole run, login and commits included, are sent once more as
    // they were. Each gets a reply, but the keys already present keep the documents from being
    // stored again.
    const QList<QByteArray> replies = m_relay->Replay(0);
    EXPECT_EQ(replies.size(), m_relay->Requests(0).size());
    EXPECT_EQ(m_server->Dump(), before);
}

TEST_F(OnlineGonderimRadyoTest, AServerThatStopsAnsweringEndsTheRunWithinTheTimeOut)
{
    // The connection stays open and silent, so no error arrives and the client's own time limit
    // must end the wait.
    AtTheFirstDocument([](test::OnlineRelay& relay) { relay.Stall(true); });
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(Gonder(kHepsi, m_relay->Port()), COnlineGonderimSonucu::Eksik);
    // Five seconds leave room for a few waits of 1000 ms, but not for a run that hangs on the
    // silent connection.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
    EXPECT_FALSE(m_istemci.IsConnected());
    m_relay->Stall(false);
    // Nothing was confirmed, so nothing is marked, and the server has no half document either.
    EXPECT_EQ(Local(QStringLiteral("Select Group_Concat(SendServer) From Fatura")), QStringLiteral("0,0"));
    EXPECT_EQ(Server(QStringLiteral("Select Count(*) From Fatura")), QStringList{QStringLiteral("0")});
}

} // namespace
} // namespace zd
