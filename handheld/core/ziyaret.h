#pragma once

#include "handheld/core/handhelddialog.h"
#include "handheld/core/rootkaydi.h"

#include <QString>

class QComboBox;
class QDateEdit;
class QPlainTextEdit;
class QPushButton;

namespace zd {

class CListeKontrol;

// "Müşteri Ziyareti": one customer call with its subject, result, date and notes; new, viewed or
// changed. A new visit of a pending route record also writes its route row.
class CZiyaretDialog : public CHandheldDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10026;
    static constexpr int kMenuCommand = 2140;
    static constexpr int kIdMusteri = 10068;
    static constexpr int kIdMusteriBul = 10075;
    static constexpr int kIdTarih = 10252;
    static constexpr int kIdKonu = 10072;
    static constexpr int kIdSonuc = 10079;
    static constexpr int kIdNotlar = 10189;

    enum CMod { kModGoster = 0, kModDuzelt = 1, kModYeni = 2 };

    explicit CZiyaretDialog(QWidget* parent = nullptr);

    RootKaydi& Root() { return m_root; }
    // The stored visit to show (kModGoster) or change (kModDuzelt).
    void SetZiyaret(int id, CMod mod);
    CMod Mod() const { return m_mod; }

    // The customer search; its choice is selected in the customer box.
    void MusteriBul();

    void accept() override;

protected:
    void OnInitDialog() override;

private:
    void FillMusteriler();
    void LoadZiyaret();
    // Selects the route customer of that DBIND, or else the first whose title starts with the text.
    void SelectMusteri(const QString& dbind, const QString& unvan);
    QString ChosenDbind() const;
    void Kaydet();

    RootKaydi m_root;
    int m_ziyaretId = -1;
    CMod m_mod = kModYeni;
    QComboBox* m_musteri;
    QPushButton* m_musteriBul;
    QDateEdit* m_tarih;
    QComboBox* m_konu;
    QComboBox* m_sonuc;
    QPlainTextEdit* m_notlar;
};

// "Müşteri Ziyaretleri": the stored visits, the last first, to view, change or delete.
class CZiyaretlerDialog : public CHandheldDialog {
    Q_OBJECT
public:
    static constexpr int kTemplateId = 10027;
    static constexpr int kMenuCommand = 32823;
    static constexpr int kIdListe = 10289;
    static constexpr int kIdDetay = 10146;
    static constexpr int kIdDuzelt = 10150;
    static constexpr int kIdSil = 10153;

    explicit CZiyaretlerDialog(QWidget* parent = nullptr);

    CListeKontrol* Liste() const { return m_liste; }
    void Fill();
    void Detay();
    void Duzelt();
    void Sil();

protected:
    void OnInitDialog() override;

private:
    void Open(CZiyaretDialog::CMod mod);

    CListeKontrol* m_liste;
};

} // namespace zd
