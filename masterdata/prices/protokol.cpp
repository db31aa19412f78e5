/*
 * Supplies what the protocol list and editor share: numbered combo captions, SQL texts and the
 * save check. The functions keep no state and run no SQL themselves; their callers execute the
 * returned text. A combo value is the position of its caption, so the caption lists also fix the
 * codes stored in the protocol lines.
 */
#include "masterdata/prices/protokol.h"

#include "framework/data/basetable.h"

namespace zd {

namespace {

// Values count from 0 in list order: "Sabit Fiyat", "Fiyat Grubu" become 0 and 1. Lines store
// these numbers, so inserting or moving a caption changes the meaning of stored rows; adding one
// at the end does not.
QList<TcxImageComboBoxItem> Items(const QStringList& captions)
{
    QList<TcxImageComboBoxItem> items;
    for (int i = 0; i < captions.size(); ++i)
        items << TcxImageComboBoxItem{captions.at(i), i, -1};
    return items;
}

QStringList OzelKodlar()
{
    QStringList codes;
    for (int i = 1; i <= 5; ++i)
        codes << QStringLiteral("Özel Kod %1").arg(i);
    return codes;
}

}  // namespace

// The first four captions get 0 to 3, Özel Kod 1 to 5 get 4 to 8, and EMail to Ülke get 9 to 13.
QList<TcxImageComboBoxItem> CariAlanlari()
{
    return Items(QStringList{QStringLiteral("Firma Kodu"), QStringLiteral("Firma Adı"), QStringLiteral("Firma Ünvanı"),
                             QStringLiteral("Grup Adı")}
                 << OzelKodlar()
                 << QStringList{QStringLiteral("EMail"), QStringLiteral("WEB Adresi"), QStringLiteral("İlçe"),
                                QStringLiteral("Şehir"), QStringLiteral("Ülke")});
}

QList<TcxImageComboBoxItem> StokAlanlari()
{
    return Items(QStringList{QStringLiteral("Stok Kodu"), QStringLiteral("Cinsi"), QStringLiteral("Grup Adı"),
                             QStringLiteral("Alt Grup Adı")}
                 << OzelKodlar());
}

QList<TcxImageComboBoxItem> Karsilastirmalar()
{
    return Items({QStringLiteral("Başlar"), QStringLiteral("Biter"), QStringLiteral("İçerir"), QStringLiteral("İçermez"),
                  QStringLiteral("Eşittir"), QStringLiteral("Farklıdır"), QStringLiteral("Boş"), QStringLiteral("Dolu"),
                  QStringLiteral("Büyüktür"), QStringLiteral("Küçüktür")});
}

QList<TcxImageComboBoxItem> FiyatTipleri()
{
    return Items({QStringLiteral("Sabit Fiyat"), QStringLiteral("Fiyat Grubu")});
}

QString ProtokolTuru(TProtokolType tip)
{
    return tip == ptSatis ? QStringLiteral("Satış") : QStringLiteral("Alım");
}

QString ProtokolListSQL(TProtokolType tip)
{
    return QStringLiteral("Select ID, KOD, PROTOKOLADI, BASLAMA, BITIS From TBLPROTOKOLBASLIK WHERE TIP = ") +
           QString::number(int(tip));
}

// Lines are deleted before the header they refer to. The id is an int, so nothing but a number can
// enter the joined text.
QString ProtokolSilSQL(int id)
{
    const QString n = QString::number(id);
    return QStringLiteral("Delete from TBLPROTOKOLCARI WHERE PROTOKOLID = ") + n +
           QStringLiteral("; Delete from TBLPROTOKOLSTOK WHERE PROTOKOLID = ") + n +
           QStringLiteral("; Delete from TBLPROTOKOLKAMPANYA WHERE PROTOKOLID = ") + n +
           QStringLiteral("; Delete from TBLPROTOKOLBASLIK WHERE ID = ") + n;
}

QString YeniProtokolSQL(const TBaseTable& d, const QString& table)
{
    const QString today = d.TodayString();
    // The date is inserted unquoted for both %2 marks, so TodayString has to yield a complete SQL
    // expression.
    return QStringLiteral("INSERT INTO %1 (KOD, BASLAMA, BITIS) VALUES('YENİ', %2, %2)").arg(table, today);
}

QString KampanyaStokSQL(const TBaseTable& d)
{
    return QStringLiteral("Select KARTNO, STOKKODU, CINSI FROM TBLSTOKLAR WHERE ") +
           d.WithIsNull(QStringLiteral("DELETED"), QStringLiteral("0")) + QStringLiteral(" = 0");
}

ProtokolHatasi ProtokolKontrol(const QString& kod, const QString& ad, int cariSayisi, int stokSayisi,
                               int kampanyaSayisi)
{
    if (kod.trimmed().isEmpty())
        return ProtokolHatasi::KodBos;
    if (ad.isEmpty())
        return ProtokolHatasi::AdBos;
    if (cariSayisi == 0)
        return ProtokolHatasi::CariYok;
    // One of the two kinds is enough: 0 stock rules with 1 campaign passes, 0 with 0 gives
    // StokYok.
    if (stokSayisi == 0 && kampanyaSayisi == 0)
        return ProtokolHatasi::StokYok;
    return ProtokolHatasi::Yok;
}

QString ProtokolHataMetni(ProtokolHatasi hata)
{
    const QString tail = QStringLiteral(".\r\n\r\nLütfen kontrol edin\r\n");
    switch (hata) {
    case ProtokolHatasi::KodBos: return QStringLiteral("Protokol Kodu Boş Olamaz") + tail;
    case ProtokolHatasi::AdBos: return QStringLiteral("Protokol Adı Boş Olamaz") + tail;
    case ProtokolHatasi::CariYok: return QStringLiteral("Protokol uygulanacak Firma Bulunamadı") + tail;
    case ProtokolHatasi::StokYok: return QStringLiteral("Protokol/Kampanya Uygulanacak Stok Bulunamadı") + tail;
    case ProtokolHatasi::Yok: break;
    }
    // Reached for Yok, which has no message.
    return QString();
}

}  // namespace zd
