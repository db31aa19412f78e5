#pragma once

#include "framework/forms/miniform.h"
#include "platform/ui/imagelist.h"

class QAction;
class QTabWidget;
class QToolBar;
class QToolButton;

namespace zd {

class TQuery;
class TSynSQLEdit;
class TcxPivotGrid;

// The data cube: one query run into a pivot grid whose fields the user arranges; the query
// and the layout are kept as a cube file pair (".SQL" and ".zdg" beside it).
class TveriKupu : public TminiForm {
    Q_OBJECT
public:
    explicit TveriKupu(QWidget* parent = nullptr);
    ~TveriKupu() override;

    // Tags 0 to 8 of the view actions: the header areas, best fit, the totals.
    void OnViewCommands(int tag);
    // The pivot fields made again from the editor's query; false when it failed (the data
    // module has shown why) and the pivot is left without fields.
    bool RebuildFields();
    // Each switch's check button shows the switch's state.
    void RefreshChecks();
    void OnCmdExport();

    QToolBar* barVeriKupu;
    QAction* cmdOpen;
    QAction* cmdSave;
    QAction* cmdRunSQL;
    QAction* cmdClose;
    QAction* cmdSecenekler;
    QAction* cmdViewDataField;
    QAction* cmdViewColumnField;
    QAction* cmdViewRowField;
    QAction* cmdViewAlanlar;
    QAction* cmdViewBestFit;
    QAction* cmdViewColumnTotal;
    QAction* cmdViewColumnGrandTotal;
    QAction* cmdViewRowTotal;
    QAction* cmdViewRowGrandTotal;
    QAction* cmdViewExpandAll;
    QAction* cmdViewCollapseAll;
    QTabWidget* pageControl;
    QWidget* tabSQL;
    QWidget* tabSonuclar;
    TSynSQLEdit* sqlMemo;
    TcxPivotGrid* vkGrid;
    TQuery* veriQ;
    TImageList largeImages{32, 32};

protected:
    void FormShow() override;

private:
    QAction* AddCommand(const char* name, const QString& caption, void (TveriKupu::*handler)());
    void cmdOpenExecute();
    void cmdSaveExecute();
    void cmdRunSQLExecute();
    void ExpandAll(bool expand);
    void CopyBarImages();
    // The switch of a check action's tag.
    bool SwitchOn(int tag) const;
};

}  // namespace zd
