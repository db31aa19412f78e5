#pragma once

#include "documents/belgeyazdirdata.h"
#include "framework/forms/minidialog.h"

#include <functional>

class QListWidget;
class QPushButton;

namespace zd {

class TReport;

// "Belge Yazdır": one stored document (or voucher) printed through a layout picked from
// its kind's template list: on screen, to the default printer or into the designer, or a
// new layout made with the document's datasets ready.
class TbelgeYazdirFrm : public TminiDialog {
    Q_OBJECT
public:
    explicit TbelgeYazdirFrm(QWidget* parent = nullptr);

    static QString GetRaporGrubu(int islemTipi) { return BelgeRaporGrubu(islemTipi); }

    virtual void PrepareBelgeQueries(const QString& key);
    virtual void PrepareFinansQueries(const QString& key);

    void LoadTemplateList();
    void UpdateButtons();
    void CreateReportData();
    void SetReportVariables(TReport& report);

    void cxButton1Click();  // "Ekrana"
    void cxButton2Click();  // "Yazıcıya"
    void cxButton3Click();  // "Yeni Dizayn"
    void cxButton4Click();  // "Dizayn"
    void cxButton5Click();  // "Düzenle"
    void fnLBClick() { UpdateButtons(); }

    // The layout file of the selected entry; empty when none is selected.
    QString SelectedFileName() const;
    const QList<TBelgeSablonu>& Sablonlar() const { return FSablonlar; }

    QPushButton* cxButton1;
    QPushButton* cxButton2;
    QPushButton* cxButton3;
    QPushButton* cxButton4;
    QPushButton* cxButton5;
    QListWidget* fnLB;
    TQuery* cariQ;
    TQuery* detayQ;
    TQuery* baslikQ;

    bool FUseDefaultVar = true;
    bool FDataCreated = false;
    int FIslemTipi = -1;
    int FIslemKartNo = -1;
    // The lines work table of an unsaved document's editor, for its VAT groups.
    QString FDetayWorkTable;

protected:
    void FormShow() override;

private:
    // The selected layout loaded with the library and the print data; false when it did not load.
    bool LoadSelected(TReport& report);
    void InstallLibrary(TReport& report);
    // The lines dataset of the report takes the discount breakdown on every open.
    void HookLines(TReport& report);

    QList<TBelgeSablonu> FSablonlar;
};

// The print dialog of a document, modal over the main window.
void ShowBelgeYazdir(int islemTipi, int kartNo, bool useDefaultVar);

// Where "Yazıcıya" sends a prepared report: the default printer unless a test stands
// another in; false when nothing was printed.
using TBelgePrinter = std::function<bool(const TReport& report)>;
TBelgePrinter& BelgeYazdirPrinter();

}  // namespace zd
