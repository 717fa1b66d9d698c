/*
 * Plugs a factory into Qt's accessibility lookup that supplies interfaces for drop-downs and
 * top-level plain widgets and leaves other objects to Qt. LinkLabel and the drop-down interface
 * share a dynamic property: the first stores the label on the control, the second reads it back
 * when relations are queried. NameDropDownEdits asks a drop-down's interface for its name, so the
 * factory has to be installed before that query for the name to come from here.
 */
#include "ui/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QVariant>

namespace tolvik::ui {

namespace {

// The property of a control that holds the label LinkLabel gave it.
constexpr char kLinkedLabel[] = "tolvikLinkedLabel";

class DropDownInterface : public QAccessibleWidget {
 public:
  explicit DropDownInterface(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return Box()->currentText();
    return QAccessibleWidget::text(kind);  // the name: accessibleName, else the buddy label's caption
  }

  // Keeps the relations Qt finds itself, a buddy label included, and appends the linked label when
  // the caller's mask asks for labels. A box without the property yields a null pointer and adds
  // nothing.
  QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
    auto related = QAccessibleWidget::relations(match);
    if (match & QAccessible::Label) {
      if (auto* label = qobject_cast<QLabel*>(Box()->property(kLinkedLabel).value<QObject*>()))
        if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(label))
          related.append({face, QAccessible::Label});
    }
    return related;
  }

  QStringList actionNames() const override { return QStringList{showMenuAction()} + QAccessibleWidget::actionNames(); }
  void doAction(const QString& action) override {
    if (action == showMenuAction())
      Box()->showPopup();
    else
      QAccessibleWidget::doAction(action);
  }

 private:
  QComboBox* Box() const { return static_cast<QComboBox*>(widget()); }
};

// Qt tries an object's own class name first and then its base classes, so subclasses of QComboBox
// arrive here too. Returning null lets the lookup go on.
QAccessibleInterface* Interface(const QString& className, QObject* object) {
  if (className == QLatin1String("QComboBox")) {
    if (auto* box = qobject_cast<QComboBox*>(object)) return new DropDownInterface(box);
  }
  // Reached for a class of our own only once its own name found no interface.
  if (className == QLatin1String("QWidget")) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && widget->isWindow()) return new QAccessibleWidget(widget, QAccessible::Window);
  }
  return nullptr;
}

}  // namespace

void InstallAccessibleInterfaces() {
  // The static initialiser runs once, so repeated calls do not install the factory again.
  static const bool installed = [] {
    QAccessible::installFactory(Interface);
    return true;
  }();
  (void)installed;
}

void NameDropDownEdits(QWidget* window) {
  for (auto* box : window->findChildren<QComboBox*>()) {
    QLineEdit* edit = box->lineEdit();
    // A box that cannot be typed in has no line edit, and a name set by hand is kept.
    if (!edit || !edit->accessibleName().isEmpty()) continue;
    if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(box))
      edit->setAccessibleName(face->text(QAccessible::Name));
  }
}

void LinkLabel(QLabel* label, std::initializer_list<QWidget*> controls) {
  // The property holds a plain pointer: the label must outlive queries on the control, and a
  // second link replaces the first.
  for (QWidget* control : controls) control->setProperty(kLinkedLabel, QVariant::fromValue<QObject*>(label));
}

}  // namespace tolvik::ui
