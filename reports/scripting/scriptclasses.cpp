/*
 * Adds classes to the shared script registry by pairing each member's declaration text with a
 * lambda that converts the script's arguments and calls the object behind it. The basic controls
 * are registered first, since the classes added here name TControl, TComboBox and TButton as their
 * parents. The combo box's nested Items are looked up in the parent class when read, so both
 * routes reach one list.
 */
#include "reports/scripting/scriptclasses.h"

#include "platform/script/scriptcontrols.h"
#include "platform/script/scriptuicontrols.h"
#include "reports/spreadsheet/zdexcelio.h"

#include <QComboBox>
#include <QTimeEdit>
#include <mutex>

namespace zd {

namespace {

const QString kProperties = QStringLiteral("Properties");

// Holds the spreadsheet object by value, so it cannot outlive the script object. A script's Free
// releases the spreadsheet first and then does the base class's part.
class ExcelObject : public ScriptObject {
public:
    explicit ExcelObject(const ScriptClass* cls) : ScriptObject(cls) {}
    void Free() override
    {
        excel.Free();
        ScriptObject::Free();
    }
    TZDExcelIO excel;
};

// The cast is unchecked. It holds because the methods that use it are registered on TZDExcelIO,
// whose constructor makes an ExcelObject.
TZDExcelIO& Excel(ScriptObject& self)
{
    return static_cast<ExcelObject&>(self).excel;
}

void RegisterExcelIO(ScriptClassRegistry& registry)
{
    ScriptClass* cls = registry.Add(QStringLiteral("TZDExcelIO"));
    // cls is captured by value because the registry runs this lambda after the function has
    // returned.
    cls->AddConstructor(QStringLiteral("constructor Create"),
                        [cls](ScriptArgList&) { return std::make_shared<ExcelObject>(cls); });
    cls->AddMethod(QStringLiteral("procedure Free"), [](ScriptObject& self, ScriptArgList&) {
        self.Free();
        return ScriptValue();
    });
    cls->AddMethod(QStringLiteral("procedure Open(FName: String)"), [](ScriptObject& self, ScriptArgList& a) {
        Excel(self).Open(a[0].ToString());
        return ScriptValue();
    });
    cls->AddMethod(QStringLiteral("procedure Save(FName: String)"), [](ScriptObject& self, ScriptArgList& a) {
        Excel(self).Save(a[0].ToString());
        return ScriptValue();
    });
    // The column comes before the row: GetText(2, 5) asks for column 2, row 5.
    cls->AddMethod(QStringLiteral("function GetText(Col, Row: Integer): String"), [](ScriptObject& self, ScriptArgList& a) {
        return ScriptValue(Excel(self).GetText(a[0].ToInt32(), a[1].ToInt32()));
    });
    cls->AddMethod(QStringLiteral("procedure SetText(Col, Row: Integer; Txt: String)"),
                   [](ScriptObject& self, ScriptArgList& a) {
                       Excel(self).SetText(a[0].ToInt32(), a[1].ToInt32(), a[2].ToString());
                       return ScriptValue();
                   });
}

// The combo box's Properties give its Items, the same list as the box's own Items.
void RegisterComboBoxProperties(ScriptClassRegistry& registry)
{
    ScriptClass* properties = registry.Add(QStringLiteral("TcxComboBoxProperties"));
    properties->AddProperty(QStringLiteral("Items"), QStringLiteral("TWidgetStrings"),
                            [](ScriptObject& self, const ScriptArgList& index) {
                                // self is the Properties part, and WidgetOf leads back to its
                                // combo box. The getter of TComboBox's Items then runs on the
                                // box's own wrapper, with the index passed through unchanged.
                                QWidget& combo = ScriptControls::WidgetOf(self);
                                const ScriptClass* box = ScriptClassRegistry::Instance().Find(QStringLiteral("TComboBox"));
                                return box->Find(FoldScriptName(QStringLiteral("Items")))->get(*ScriptControls::Wrap(&combo), index);
                            });
    ScriptClass* combo = registry.Add(QStringLiteral("TcxComboBox"), QStringLiteral("TComboBox"));
    combo->AddProperty(kProperties, QStringLiteral("TcxComboBoxProperties"), [properties](ScriptObject& self, const ScriptArgList&) {
        QWidget* widget = &ScriptControls::WidgetOf(self);
        // The part is built on the combo box's own widget, which is what lets the Items getter
        // find the box again.
        return ScriptValue(ScriptControls::Part(widget, kProperties, [properties, widget] {
            return std::make_shared<ScriptControlPart>(properties, widget, kProperties);
        }));
    });
}

}  // namespace

void RegisterLibraryScriptClasses()
{
    static std::once_flag once;
    // Later calls return without registering again. Should the lambda throw, the flag stays unset
    // and the next call starts over.
    std::call_once(once, [] {
        RegisterUiScriptControls();
        ScriptClassRegistry& registry = ScriptClassRegistry::Instance();
        ScriptControls::Register(QStringLiteral("TcxClock"), QStringLiteral("TControl"), ScriptControls::Make<QTimeEdit>());
        // a plain button's clicks reach a handler of the button edit's kind with index 0
        registry.Add(QStringLiteral("TcxButton"), QStringLiteral("TButton"))
            ->AddEvent(QStringLiteral("OnClick"), QStringLiteral("Sender: TObject; AButtonIndex: Integer"));
        RegisterComboBoxProperties(registry);
        RegisterExcelIO(registry);
    });
}

}  // namespace zd
