#pragma once

#include "handheld/core/handhelddialog.h"
#include "handheld/sales/belgelistesi.h"

#include <QHash>

class QLineEdit;
class QPushButton;

namespace zd {

class CListeKontrol;

// The lists of what was recorded: rows over a total, "Detay" and "Düzelt" opening the entry
// dialog of the selected row, and a cancel button that asks first. A refilled or closed list
// drops its rows.
class CBelgeListesiDialog : public CHandheldDialog {
    Q_OBJECT
public:
    static constexpr int kIdListe = 10145;
    static constexpr int kIdToplam = 10126;
    static constexpr int kIdDetay = 10146;
    static constexpr int kIdDuzelt = 10150;
    static constexpr int kIdIptal = 10153;
    // The opening modes of the entry dialogs.
    static constexpr int kGoruntule = 0;
    static constexpr int kDuzelt = 1;

    CListeKontrol* Liste() const { return m_liste; }
    QString ToplamText() const;
    void Fill();
    void OnDetay();
    void OnDuzelt();
    void OnIptal();

    void done(int result) override;

protected:
    CBelgeListesiDialog(int templateId, const QString& caption, const QString& iptalText, QWidget* parent);

    void OnInitDialog() override;

    // Per list: its columns, its rows as texts with their amounts, and what its buttons do
    // with the row of that key.
    virtual void SetKolonlar() = 0;
    virtual void Doldur() = 0;
    virtual bool IsIptalGorunur() const { return true; }
    virtual int IptalBiti() const = 0;
    virtual QString IptalSorusu() const = 0;
    // Why the row may not be edited; empty when it may.
    virtual QString DuzeltmeEngeli(int anahtar) const = 0;
    // Runs the row's entry dialog in that mode (0 view, 1 edit) and returns its result.
    virtual int Ac(int anahtar, int acilisModu) = 0;
    virtual void Iptal(int row, int anahtar) = 0;
    virtual void Bosalt() = 0;              // drops the row records

    // Shows the rows at once, keeps their records by the rows' keys and totals their amounts.
    template <class Satir, class Metinler, class Tutar>
    void ShowRows(const QList<Satir>& satirlar, QHash<int, Satir>& kayitlar, Metinler metinlerOf, Tutar tutarOf)
    {
        QList<QStringList> metinler;
        metinler.reserve(satirlar.size());
        double toplam = 0.0;
        for (const Satir& satir : satirlar) {
            metinler.append(metinlerOf(satir));
            toplam += tutarOf(satir);
        }
        const QList<int> anahtarlar = AddRows(metinler);
        kayitlar.reserve(satirlar.size());
        for (qsizetype i = 0; i < satirlar.size(); ++i)
            kayitlar.insert(anahtarlar.at(i), satirlar.at(i));
        SetToplam(toplam);
    }
    void SetToplam(double toplam);

private:
    // Appends the rows at once; their keys in order.
    QList<int> AddRows(const QList<QStringList>& texts);
    int SeciliSatir() const;

    CListeKontrol* m_liste;
    QLineEdit* m_toplam;
    QPushButton* m_iptal;
    int m_sonAnahtar = 0;
};

// Dialog 10003: the documents of one kind; "Belge Iptal" undoes a document's effects.
class CFaturalarDialog : public CBelgeListesiDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10003;

    CFaturalarDialog(int faturaTipi, bool rootDisi, QWidget* parent = nullptr);

protected:
    void SetKolonlar() override;
    void Doldur() override;
    bool IsIptalGorunur() const override;
    int IptalBiti() const override;
    QString IptalSorusu() const override;
    QString DuzeltmeEngeli(int anahtar) const override;
    int Ac(int anahtar, int acilisModu) override;
    void Iptal(int row, int anahtar) override;
    void Bosalt() override { m_satirlar.clear(); }

private:
    int m_faturaTipi;
    bool m_rootDisi;
    QHash<int, FaturaListeSatiri> m_satirlar; // by the row's key
};

// Dialog 10024 "Yapılan Tahsilatlar": the collections of one mode; "İptal" undoes one.
class CTahsilatlarDialog : public CBelgeListesiDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10024;

    CTahsilatlarDialog(int tahsilatModu, bool rootDisi, QWidget* parent = nullptr);

protected:
    void SetKolonlar() override;
    void Doldur() override;
    int IptalBiti() const override;
    QString IptalSorusu() const override;
    QString DuzeltmeEngeli(int anahtar) const override;
    int Ac(int anahtar, int acilisModu) override;
    void Iptal(int row, int anahtar) override;
    void Bosalt() override { m_satirlar.clear(); }

private:
    int m_tahsilatModu;
    bool m_rootDisi;
    QHash<int, TahsilatListeSatiri> m_satirlar;
};

// The main menu's list commands: 32801, 32802, 32787, 32804, 32789, 32790, 32791, 32822 and
// 32793 for the documents, 10288, 32830, 32795 and 32796 for the collections.
void RegisterBelgeListesiCommands();

} // namespace zd
