#pragma once

#include "reports/viewer/rapor.h"

#include <QDate>
#include <QList>

class QAction;

namespace zd {

class ReportQuery;
class TNavBar;
struct TSelectCari;

// The built-in reports: a navigation bar of fixed reports, each a layout of the report
// folder that the window feeds with the user's choices and shows in its own preview.
class TzdRaporForm : public TraporForm {
    Q_OBJECT
public:
    explicit TzdRaporForm(QWidget* parent = nullptr);

    TNavBar* navigationBar() const { return FNavigation; }
    // The entry of the navigation bar with that caption, none when the window lacks it.
    QAction* Entry(const QString& caption) const;

    virtual void OnRaporlar(int tag);
    void OnSiparis(int tag);
    void OnSevkiyat(int tag);
    void OnKarlilik(int tag);
    void OnPersonelRapor(int tag);

protected:
    using Handler = void (TzdRaporForm::*)(int);
    struct EntryDef {
        const char* group;
        const char* caption;
        Handler handler;
        int tag;
    };
    // A group's picture, a number in the main window's toolbar image lists.
    struct GroupDef {
        const char* caption;
        int image;
    };
    TzdRaporForm(QWidget* parent, const QList<GroupDef>& groups, const QList<EntryDef>& entries);
    static QList<GroupDef> StandardGroups();
    static QList<EntryDef> StandardEntries(bool withPurchases);

    void FormShow() override;

    // The steps every entry shares. Load shows the loader's box for a missing layout.
    bool Load(const QString& layout);
    ReportQuery* Query(const QString& name) const;
    void SetParam(const QString& query, const QString& param, const QVariant& value);
    void SetMemo(const QString& memo, const QString& text);
    void Show();
    // "ZANDREL", the main window's product name.
    static QString Product();
    QString DialectDate(const QDate& date) const;

private:
    void BuildNavigation(const QList<GroupDef>& groups, const QList<EntryDef>& entries);
    void CariListesi();
    void Ekstre(bool dated);
    void Etiket();
    void EvrakGiris();
    void DatedBalanceList(const QString& layout, const QString& kind);
    void StokSatis();
    // A date range, then the layout with baslikQ TARIH1 and TARIH2 (end + 1) and the
    // heading text S + " ile " + E + ending, after the product name when asked.
    void DateRangeReport(const QString& header, const QString& layout, const QString& memo, bool withProduct,
                         const QString& ending);
    void PersonelReport(const QString& layout, const QString& ending);
    void PersonelCariHesap();
    void SetLabels(const TSelectCari& cari);

    TNavBar* FNavigation;
    QList<QAction*> FEntries;
};

}  // namespace zd
