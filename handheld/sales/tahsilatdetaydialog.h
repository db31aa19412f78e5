#pragma once

#include "handheld/core/handhelddialog.h"
#include "handheld/sales/tahsilatsatiri.h"

#include <QList>
#include <QString>

class QComboBox;

namespace zd {

class CLocalQuery;
class CSayiEdit;

// One field of a payment line dialog.
struct CDetayAlani {
    enum Tur { Metin, Tarih, Banka, KartAdi, Tutar, ParaBirimi, Taksit };
    int id;
    const char* etiket; // empty: shares the row of the field before it
    Tur tur;
    bool zorunlu;
};

// The family of payment line dialogs: the fields come from the dialog's table; the common
// set-up fills the bank and currency lists, shows a stored line read-only or takes the
// customer's defaults; "Tamam" wants every required field and an amount above 0.
class CTahsilatDetayDialog : public CHandheldDialog {
    Q_OBJECT
public:
    static constexpr int kIdParaBirimi = 10178;
    static constexpr int kIdBanka = 10276;
    static constexpr int kIdKartAdi = 10086;
    static constexpr int kIdVade = 10235;
    static constexpr int kIdKesideTarihi = 10216;
    static constexpr int kIdKesideYeri = 10206;
    static constexpr int kIdKesideEden = 10209;
    static constexpr int kIdCiroEden = 10219;

    // The customer (DBIND) whose defaults a new cheque or bond takes.
    void SetMusteri(const QString& dbind) { m_musteriDbind = dbind; }
    // The text of a field as the line keeps it (dates "dd-MM-yyyy").
    QString Text(int id) const;
    double Tutari() const;

    void accept() override;

protected:
    // musBanka: the BANKALAR kind listed (1 customers' banks, 0 card terminals, -1 no list).
    CTahsilatDetayDialog(int templateId, const QString& caption, QList<CDetayAlani> alanlar, int musBanka,
                         QWidget* parent);
    void OnInitDialog() override;
    // The stored line's fields, in view mode.
    virtual void Goster() {}
    // The customer's Unvani, VergiDairesi, VergiNosu and Adres, in entry mode with a customer.
    virtual void MusteriVarsayilanlari(const CLocalQuery&) {}
    void SetText(int id, const QString& text);
    void SetTutari(double tutar);
    void SetGosterilecek() { m_gosterilecek = true; }
    // The fields a cheque and a bond share.
    template <class S>
    void GosterEvrak(const S& satir)
    {
        SetTutari(satir.Tutari);
        SetText(kIdVade, satir.Vade);
        SetText(kIdKesideTarihi, satir.KesideTarihi);
        SetText(kIdKesideYeri, satir.KesideYeri);
        SetText(kIdKesideEden, satir.KesideEden);
        SetText(kIdCiroEden, satir.CiroEden);
    }
    template <class S>
    S OkuEvrak() const
    {
        S satir;
        satir.Tutari = Tutari();
        satir.PARABIRIMI = Text(kIdParaBirimi);
        satir.Vade = Text(kIdVade);
        satir.KesideTarihi = Text(kIdKesideTarihi);
        satir.KesideYeri = Text(kIdKesideYeri);
        satir.KesideEden = Text(kIdKesideEden);
        satir.CiroEden = Text(kIdCiroEden);
        return satir;
    }
    // The customer's title as drawer and endorser.
    void SetMusteriUnvani(const QString& unvan);

private:
    void FillKartAdlari();
    CSayiEdit* TutarAlani() const;

    QList<CDetayAlani> m_alanlar;
    int m_musBanka;
    QString m_musteriDbind;
    bool m_gosterilecek = false;
};

// A detail dialog that can show a stored line of its kind read-only.
template <class S>
class CSatirGosterenDialog : public CTahsilatDetayDialog {
public:
    void SetGoster(const S& satir)
    {
        m_satir = satir;
        SetGosterilecek();
    }

protected:
    using CTahsilatDetayDialog::CTahsilatDetayDialog;
    S m_satir;
};

// "Nakit Tahsilat".
class CNakitTahsilatDialog : public CTahsilatDetayDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10018;
    static constexpr int kIdTutar = 10078;
    explicit CNakitTahsilatDialog(QWidget* parent = nullptr);
    NakitSatiri Satir() const;
};

// "Çek Detayları".
class CCekDetayDialog : public CSatirGosterenDialog<CekSatiri> {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10011;
    static constexpr int kIdTutar = 10120;
    explicit CCekDetayDialog(QWidget* parent = nullptr);
    CekSatiri Satir() const;

protected:
    void Goster() override;
    void MusteriVarsayilanlari(const CLocalQuery& musteri) override;
};

// "Senet Detayları".
class CSenetDetayDialog : public CSatirGosterenDialog<SenetSatiri> {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10022;
    static constexpr int kIdTutar = 10120;
    explicit CSenetDetayDialog(QWidget* parent = nullptr);
    SenetSatiri Satir() const;

protected:
    void Goster() override;
    void MusteriVarsayilanlari(const CLocalQuery& musteri) override;
};

// "VISA Ödeme Detayları": a card line, always in TL.
class CVisaDetayDialog : public CSatirGosterenDialog<VisaSatiri> {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10025;
    static constexpr int kIdTutar = 10078;
    static constexpr int kIdTaksit = 10247;
    explicit CVisaDetayDialog(QWidget* parent = nullptr);
    VisaSatiri Satir() const;

protected:
    void Goster() override;

};

} // namespace zd
