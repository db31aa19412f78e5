/*
 * Plain value records that carry one chosen or read card, cheque, note or card payment back to the
 * caller. Numbers start at 0, flags at false and strings empty, so a fresh record reads as nothing
 * chosen. The members are values, not pointers, so a copy stands on its own.
 */
#pragma once

#include <QDateTime>
#include <QString>

namespace zd {

// What the pickers and readers fill; the caller keeps them (a document editor's account).
struct TSelectCari {
    int ID = 0, KartNo = 0, OpsiyonGun = 0, DovizID = 0, FasonParaBirimi = 0, FasonUcretTipi = 0, FiyatGrubu = 0,
        KurUygulama = 0, Personel = 0;
    float AlisIskonto1 = 0, AlisIskonto2 = 0, AlisIskonto3 = 0, AlisIskonto4 = 0;
    // Filled from one "+"-separated text: "5+a+3+2+9" gives 5, 0, 3, 2, as a part that is no
    // number counts as 0 and a fifth is dropped.
    float SatisIskonto1 = 0, SatisIskonto2 = 0, SatisIskonto3 = 0, SatisIskonto4 = 0;
    QString FasonParaBirimiAdi, PersonelAdi, ParaBirimi, FirmaKodu, FirmaAdi, FirmaUnvani;
    double FasonKur = 0, FasonUcreti = 0, DefaultKDV = 0, Bakiye = 0, RiskLimiti = 0;
};

struct TSelectStok {
    int AnaBirimKartNo = 0, ID = 0, KartNo = 0, AnaBirimID = 0, SatisFiat1PB = 0, AlisFiat1PB = 0, KDV = 0,
        KDVDahil = 0, minFiyatPB = 0, maxFiyatPB = 0, StokTipi = 0, opsiyonGun = 0;
    QString AAnaBirim, Barkod, StokKodu, Cinsi, AnaBirim, AlisPB1, SatisPB1, ProtokolStokKodu;
    float AnaBirimCarpan = 0, AnaBirimFiyat = 0, Prim = 0, Depo = 0, Carpan = 0, AltSeviye = 0, UstSeviye = 0,
          SatisFiati1 = 0, AlisFiati1 = 0, En = 0, Boy = 0, MinFiyat = 0, MaxFiyat = 0, KarOrani = 0, Maliyet = 0,
          Yukseklik = 0, Iskonto1 = 0, Iskonto2 = 0, Iskonto3 = 0, Iskonto4 = 0;
};

struct TSelectBanka {
    int ID = 0, KartNo = 0, DovizID = 0;
    QString BankaKodu, BankaAdi;
};

struct TSelectID {
    // 0 can be a real answer: SelectDoviz gives 0 with "TL" for the local currency, so the
    // picker's return value tells whether something was chosen.
    int ID = 0;            // the chosen card number
    QString InternalData;  // what the picker adds (a name, a customer's card number)
};

struct TCekBilgisi {
    QString Banka, Sube, HesapNo, BelgeNo, KesideYeri, KesideEden, PortfoyNo;
    QDateTime Vade, KesideTarihi;
    double Kur = 0, Tutar = 0;
    // BankaID stays 0 unless the cheque was read as an own one.
    int BankaID = 0, DovizID = 0;
    QString ParaBirimi;
    int SiraNo = 0, Status = 0;
    bool Sahsi = false;
};

struct TSenetBilgisi {
    QString KesideEden, KesideYeri, Sehir, VergiDairesi, VergiNosu, BelgeNo, Adres1, Adres2, PortfoyNo, TCKimlikNo;
    double Kur = 0, Tutar = 0;
    QDateTime Vade, KesideTarihi;
    int DovizID = 0;
    QString ParaBirimi;
    int SiraNo = 0, Status = 0;
    bool Sahsi = false;
};

struct TVISABilgisi {
    QString PortfoyNo, KartAdi, KartNosu, BelgeNo, OnayKodu;
    QDateTime SonKullanmaTarihi, IslemTarihi;
    double Tutari = 0;
    int Banka = 0, TaksitSayisi = 0, SiraNo = 0, Status = 0;
    bool Sahsi = false;
};

}  // namespace zd
