#pragma once

#include "core/listmodels/RecordListModel.h"
#include "student/cart/CartController.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The cart page's state: the sections drawn from CartController's cart, the
// summary texts, the Next checks and the rows' actions. It sends nothing
// itself: every change goes through the controller, which reloads the cart.
// Each section is a record list whose rows carry cartrows' maps as roles; a
// reload with the same items changes only the roles that moved.
class CartPageState : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(CartController *controller READ controller CONSTANT)
    Q_PROPERTY(RecordListModel *debts READ debts CONSTANT)
    Q_PROPERTY(RecordListModel *courses READ courses CONSTANT)
    Q_PROPERTY(RecordListModel *services READ services CONSTANT)
    Q_PROPERTY(RecordListModel *subCourses READ subCourses CONSTANT)
    Q_PROPERTY(RecordListModel *lectures READ lectures CONSTANT)
    Q_PROPERTY(RecordListModel *notes READ notes CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY rebuilt)
    Q_PROPERTY(bool empty READ empty NOTIFY rebuilt)
    // Why the last load failed, empty after one that did not; the rows shown stay.
    Q_PROPERTY(QString failure READ failure NOTIFY rebuilt)
    Q_PROPERTY(bool showClear READ showClear NOTIFY rebuilt)
    Q_PROPERTY(bool showNext READ showNext NOTIFY rebuilt)
    Q_PROPERTY(bool showDiscount READ showDiscount NOTIFY rebuilt)
    Q_PROPERTY(bool showPlan READ showPlan NOTIFY rebuilt)
    Q_PROPERTY(QString subTotal READ subTotal NOTIFY rebuilt)
    Q_PROPERTY(QString discount READ discount NOTIFY rebuilt)
    Q_PROPERTY(QString totalText READ totalText NOTIFY rebuilt)
    Q_PROPERTY(QVariantMap shipping READ shipping NOTIFY rebuilt)
    Q_PROPERTY(QVariantMap plan READ plan NOTIFY rebuilt)

public:
    explicit CartPageState(QObject *parent = nullptr);

    CartController *controller() const { return m_cart; }
    RecordListModel *debts() { return &m_debts; }
    RecordListModel *courses() { return &m_courses; }
    RecordListModel *services() { return &m_services; }
    RecordListModel *subCourses() { return &m_subCourses; }
    RecordListModel *lectures() { return &m_lectures; }
    RecordListModel *notes() { return &m_notes; }
    bool loading() const;
    bool empty() const;
    QString failure() const;
    bool showClear() const { return !loading() && !empty(); }
    bool showNext() const;
    bool showDiscount() const;
    bool showPlan() const;
    QString subTotal() const;
    QString discount() const;
    // "Total : 12.500 KD" in English; in Arabic the amount first, the word last.
    QString totalText() const;
    QVariantMap shipping() const;
    QVariantMap plan() const;

    // Loads the cart, then the plan; the first option becomes the chosen one.
    QCoro::Task<> initData(bool isLoading = true);
    Q_INVOKABLE void load(bool isLoading = true);
    // Draws the rows again from what the controller holds (the rows' refresh action).
    Q_INVOKABLE void rebuild();

    // What a tap on Next did.
    enum class NextStep { Nothing, Login, AddressMissing, MethodMissing, InvalidAmount, Confirmation };
    Q_ENUM(NextStep)
    Q_INVOKABLE CartPageState::NextStep next();
    // Back from checkout: the stored plan again, the custom first amount off.
    void returnFromCheckout();

    Q_INVOKABLE void clear();
    Q_INVOKABLE void goToCourses();
    Q_INVOKABLE void openNotesStore();
    Q_INVOKABLE void openHelp(const QString &text);

    // Rows. Removals ask first; the rest send at once.
    Q_INVOKABLE void removeCourse(qint64 id);
    Q_INVOKABLE void removeItem(qint64 id, int code);
    Q_INVOKABLE void removeNote(qint64 id);
    Q_INVOKABLE void setSubAttendance(qint64 subCourseId, bool checked);
    Q_INVOKABLE void tapOption(int coursePosition, int optionPosition);
    Q_INVOKABLE void setAddOn(int coursePosition, int addOnIndex, bool checked);

    // The requests the row actions started and that have not completed (tests wait on it).
    int pending() const { return m_pending; }

Q_SIGNALS:
    void rebuilt();
    // A row's change has completed (accepted or not).
    void changeDone(bool accepted);

private:
    QCoro::Task<> change(qint64 id, int code, bool add, bool forNotes = false);
    QCoro::Task<> tapOptionTask(int coursePosition, int optionPosition);
    QCoro::Task<> notesStoreTask();
    QCoro::Task<> checkoutTask(QString amount);
    // Opens the delete question; `onDelete` runs on "Delete", `onClosed` once the dialog is gone.
    void askDelete(std::function<void()> onDelete, std::function<void()> onClosed);
    void refreshLater();

    QPointer<CartController> m_cart;
    RecordList<models::cart::Debt> m_debts;
    RecordList<models::cart::Course> m_courses;
    RecordList<models::cart::Service> m_services;
    RecordList<models::course_details::SubCourse> m_subCourses;
    RecordList<models::cart::Lecture> m_lectures;
    RecordList<models::home::Notes> m_notes;
    int m_pending = 0;
};
