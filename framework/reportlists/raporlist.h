#pragma once

#include "framework/forms/filenamelist.h"
#include "framework/forms/minidialog.h"

class QTableView;

namespace zd {

enum TRaporListType { rltRapor, rltTemplate };

// The editor of a window's report menu (".fr3" files) or template menu (".zdt" files):
// the entries of section "RAPOR" or "TEMPLATE" + the window's key, each a caption and a file.
class TraporListfrm : public TminiDialog {
    Q_OBJECT
public:
    explicit TraporListfrm(QWidget* parent = nullptr);

    // What the dialog edits; the entries are read from the options file here.
    void Setup(const QString& caption, const QString& iniCaption, TRaporListType type);

    TRaporListType RaporType() const { return FRaporType; }
    const QString& DefaultExt() const { return FDefaultExt; }
    QString SectionName() const;
    TFileNameDataSource& DataSource() { return *FFileNameDataSource; }

    // Picks a file for the focused row and stores its full path there.
    void SelectFileForRow(int row);

    QTableView* grid;

protected:
    void cmdOKExecute() override;

private:
    QString FDefaultExt = QStringLiteral("fr3");
    QString FFileFilterCaption = QStringLiteral("Rapor");
    TFileNameDataSource* FFileNameDataSource;
    TRaporListType FRaporType = rltRapor;
    QString FIniCaption;
    QString FRaporCaption;
};

// Opens the editor modally over the main window; true when the user saved.
bool EditRaporMenu(const QString& caption, const QString& iniCaption, TRaporListType type);

// Hands the editor to the form root's "Rapor Menüsü Düzenle" and "Şablon Menüsü Düzenle".
void InstallReportListHooks();

}  // namespace zd
