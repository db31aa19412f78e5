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
    bool HasGosterilecek() const { return m_gosterilecek; }
    void SetGosterilecek() { m_gosterilecek = true; }

private:
    void FillKartAdlari();
    CSayiEdit* TutarAlani() const;

    QList<CDetayAlani> m_alanlar;
    int m_musBanka;
    QString m_musteriDbind;
    bool m_gosterilecek = false;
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
class CCekDetayDialog : public CTahsilatDetayDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10011;
    static constexpr int kIdTutar = 10120;
    explicit CCekDetayDialog(QWidget* parent = nullptr);
    void SetGoster(const CekSatiri& satir);
    CekSatiri Satir() const;

protected:
    void Goster() override;
    void MusteriVarsayilanlari(const CLocalQuery& musteri) override;

private:
    CekSatiri m_satir;
};

// "Senet Detayları".
class CSenetDetayDialog : public CTahsilatDetayDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10022;
    static constexpr int kIdTutar = 10120;
    explicit CSenetDetayDialog(QWidget* parent = nullptr);
    void SetGoster(const SenetSatiri& satir);
    SenetSatiri Satir() const;

protected:
    void Goster() override;
    void MusteriVarsayilanlari(const CLocalQuery& musteri) override;

private:
    SenetSatiri m_satir;
};

// "VISA Ödeme Detayları": a card line, always in TL.
class CVisaDetayDialog : public CTahsilatDetayDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10025;
    static constexpr int kIdTutar = 10078;
    static constexpr int kIdTaksit = 10247;
    explicit CVisaDetayDialog(QWidget* parent = nullptr);
    void SetGoster(const VisaSatiri& satir);
    VisaSatiri Satir() const;

protected:
    void Goster() override;

private:
    VisaSatiri m_satir;
};

} // namespace zd
