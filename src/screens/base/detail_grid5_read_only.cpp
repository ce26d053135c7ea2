// The read-only switch of TF_DetailGrid5: a user who may not update records sees the screen with
// every button, menu item and grid switched off, except the way out.
#include "screens/base/detail_grid5.h"
#include "screens/base/enter_key.h"

#include <QAbstractItemView>
#include <QAction>
#include <QMenu>
#include <QToolButton>

void TF_DetailGrid5::FormActivate()
{
    if (!SaveObjectsNow)
        return;
    SaveObjectsNow = false;
    switchToReadOnly();
}

void TF_DetailGrid5::saveObject(QObject* control, bool flag)
{
    // The table has room for 512 controls; the rest is switched off all the same.
    if (SavedObjectsCount >= kSavedObjectsSize - 1)
        return;
    ++SavedObjectsCount;
    SavedObjects[size_t(SavedObjectsCount)] = {control, QString::fromLatin1(control->metaObject()->className()), flag};
}

void TF_DetailGrid5::switchToReadOnly()
{
    showEventParked_ = true;
    SavedObjects[0] = {this, QStringLiteral("OnShow"), true};

    const QList<QObject*> components = findChildren<QObject*>();
    for (QObject* o : components) {
        if (auto* button = qobject_cast<QToolButton*>(o)) {
            if (button->objectName() == QLatin1String("B_Sair"))
                continue;
            saveObject(button, button->isEnabled());
            button->setEnabled(false);
        } else if (auto* item = qobject_cast<QAction*>(o)) {
            auto* menu = qobject_cast<QMenu*>(item->parent());
            if (!menu || !menu->actions().contains(item) || item->isSeparator() ||
                item->objectName() == QLatin1String("Sair1"))
                continue;
            saveObject(item, item->isEnabled());
            item->setEnabled(false);
        } else if (auto* grid = qobject_cast<QAbstractItemView*>(o); grid && station::isGrid(grid)) {
            saveObject(grid, grid->editTriggers() != QAbstractItemView::NoEditTriggers);
            grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
            grid->setProperty("readOnly", true);
        }
    }
}
