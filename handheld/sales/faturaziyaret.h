#pragma once

#include <QString>

namespace zd {

// What a document's visit row tells of it.
struct CFaturaZiyareti {
    QString tarih;        // the document date as the date field shows it
    QString unvan;
    QString musteriDBIND; // the customer as chosen; its TumMusteriler row gives MusteriID
    QString konu;         // the kind's title, empty for a kind without one
    QString adres;        // the route's address, left out when empty
    int km = 0;
};

// "<date> Tarihinde\r\n<title> e uğranıldı.\r\n" and what was done, then the address.
QString FaturaZiyaretAciklamasi(const CFaturaZiyareti& ziyaret, const QString& islem);
void WriteFaturaZiyaret(const CFaturaZiyareti& ziyaret, const QString& islem);

// What a cancelled document's visit row says was done.
QString IptalZiyaretIslemi();

} // namespace zd
