/*
 * Takes the data of a new customer in a dialog and stores it in the local database. Saving runs
 * from accept: the three required fields are checked first, then the firm code is looked up among
 * all customers, and the card is then written to Musteri and TumMusteriler in one transaction. A
 * new customer gets a negative DBIND, counted downwards. The dialog closes just when the write has
 * gone through; at an empty field, a code in use or a database error it stays open with its input.
 */
#include "handheld/core/yenicarikart.h"

#include "handheld/core/localdatabase.h"
#include "handheld/core/localdatabaseerror.h"
#include "handheld/core/localtransaction.h"
#include "handheld/core/messagesink.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zd {

namespace {

// The text as a LIKE pattern that matches only itself.
QString LikeLiteral(QString text)
{
    // The backslash goes first; done later, it would double the ones put before % and _. The code
    // A_1% becomes A\_1\%, so its signs match themselves instead of other text.
    text.replace(u'\\', QStringLiteral("\\\\"));
    text.replace(u'%', QStringLiteral("\\%"));
    text.replace(u'_', QStringLiteral("\\_"));
    return text;
}

} // namespace

// The connection's LIKE compares by Turkish letter case, which the column's NOCASE does not.
bool FirmaKoduMevcut(const QString& firmaKodu)
{
    CLocalQuery query = LocalDatabase().ExecQuery(
        QStringLiteral("Select 1 From TUMMUSTERILER Where FirmaKodu Like ? Escape '\\' Limit 1"),
        {LikeLiteral(firmaKodu)});
    return !query.Eof();
}

// Both tables count: a customer the route no longer carries keeps its number in the full list.
QString NextHandheldDBIND()
{
    CLocalQuery query = LocalDatabase().ExecQuery(QStringLiteral(
        "Select Min(Value) From (Select Cast(DBIND As Integer) As Value From Musteri "
        "Union All Select Cast(DBIND As Integer) From TumMusteriler) Where Value < 0"));
    // Min over no rows still gives one row, holding NULL, hence the IsNull test. With -1 and -4
    // stored the result is -5.
    const qint64 lowest = query.Eof() || query.IsNull(0) ? 0 : query.GetInt(0);
    return QString::number(lowest - 1);
}

QString WriteYeniCari(const CYeniCari& cari)
{
    // Opened before the number is read, so that reading it and both inserts belong to one
    // transaction.
    CLocalTransaction transaction;
    const QString dbind = NextHandheldDBIND();
    for (const char* table : {"Musteri", "TumMusteriler"}) {
        // Both rows get the same DBIND, by which a visit later finds the TumMusteriler row of a
        // Musteri customer. The bound values follow the column list, which starts with Unvani, not
        // the order of CYeniCari.
        ExecLocalSQL(QStringLiteral("Insert Into %1 (Unvani, FirmaKodu, FirmaAdi, Adres, Telefon, DBIND, VergiDairesi, "
                                    "VergiNosu, Bakiye, Satis, Siparis, Tahsilat, RiskLimiti, Opsiyon, Iskonto, "
                                    "ParaBirimi, SendServer) Values (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0, 0, 0, 0, 'TL', 0)")
                         .arg(QLatin1String(table)),
                     {cari.unvani, cari.firmaKodu, cari.firmaAdi, cari.adres, cari.telefon, dbind, cari.vergiDairesi,
                      cari.vergiNosu});
    }
    transaction.Commit();
    return dbind;
}

CYeniCariKartDialog::CYeniCariKartDialog(QWidget* parent)
    : CHandheldDialog(kTemplateId, QStringLiteral("Yeni Cari Kart"), parent)
    , m_firmaKodu(AddControl(kIdFirmaKodu, new QLineEdit(this)))
    , m_firmaAdi(AddControl(kIdFirmaAdi, new QLineEdit(this)))
    , m_unvani(AddControl(kIdUnvani, new QLineEdit(this)))
    , m_telefon(AddControl(kIdTelefon, new QLineEdit(this)))
    , m_adres(AddControl(kIdAdres, new QLineEdit(this)))
    , m_vergiDairesi(AddControl(kIdVergiDairesi, new QLineEdit(this)))
    , m_vergiNosu(AddControl(kIdVergiNosu, new QLineEdit(this)))
{
    auto* form = new QFormLayout;
    form->setContentsMargins(0, 0, 0, 0);
    const std::pair<const char*, QLineEdit*> rows[] = {
        {"Firma Kodu", m_firmaKodu}, {"Firma Adı", m_firmaAdi}, {"Firma Ünvanı", m_unvani},
        {"Telefon", m_telefon},      {"Adres", m_adres},        {"Vergi Dairesi", m_vergiDairesi},
        {"Vergi Nosu", m_vergiNosu},
    };
    for (const auto& [label, field] : rows)
        form->addRow(new QLabel(QString::fromUtf8(label), this), field);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->addLayout(form);
    layout->addStretch();
    layout->addWidget(CreateOkCancelButtons());
    Control<QPushButton>(kIdOk)->setText(QStringLiteral("Kaydet"));
}

void CYeniCariKartDialog::OnInitDialog()
{
    m_firmaKodu->setFocus();
}

CYeniCari CYeniCariKartDialog::Cari() const
{
    // The order must be that of the fields in CYeniCari: all are QString, so a swapped pair would
    // still compile.
    return {m_firmaKodu->text(), m_firmaAdi->text(),     m_unvani->text(),   m_telefon->text(),
            m_adres->text(),     m_vergiDairesi->text(), m_vergiNosu->text()};
}

bool CYeniCariKartDialog::Required(QLineEdit* field, const QString& message)
{
    if (!field->text().isEmpty())
        return true;
    HandheldMessage(message, CMessageButtons::Ok, HandheldCaption(), this);
    field->setFocus();
    return false;
}

void CYeniCariKartDialog::accept()
{
    // The || stops at the first empty field, so one message is shown at a time. The other four
    // fields may stay empty.
    if (!Required(m_firmaKodu, QStringLiteral("Firma Kodu Boş Olamaz"))
        || !Required(m_firmaAdi, QStringLiteral("Firma Adı Boş Olamaz"))
        || !Required(m_unvani, QStringLiteral("Firma Ünvanı Boş Olamaz")))
        return;
    try {
        if (FirmaKoduMevcut(m_firmaKodu->text())) {
            HandheldMessage(QStringLiteral("Firma Kodu Mevcut\r\nBaşka Bir Tane Seçin"), CMessageButtons::Ok,
                            HandheldCaption(), this);
            m_firmaKodu->setFocus();
            return;
        }
        WriteYeniCari(Cari());
    } catch (const CLocalDatabaseError&) {
        return; // already shown; the card stays on screen to try again
    }
    CHandheldDialog::accept();
}

} // namespace zd
