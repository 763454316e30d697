#pragma once

#include "core/listmodels/RecordListModel.h"
#include "core/values/Enums.h"
#include "core/state/Controller.h"
#include "core/state/Property.h"
#include "core/time/Clock.h"
#include "models/CategoryModels.h"
#include "models/CourseDetailsModels.h"
#include "models/HomeModels.h"
#include "models/NotificationModels.h"
#include "student/catalogue/CartActions.h"
#include "student/catalogue/PackageCountdowns.h"
#include "student/home/LevelPanel.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QMetaMethod>
#include <QPointer>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The student home's state: the home payload with its package countdowns, the
// teachers, the guest token, the category tree with the positions chosen in it,
// the level picks and the seen stories.
class HomeController : public Controller, public CartActions
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("registered at start-up")
    PEXA_PROPERTY(bool, isLoading, setIsLoading);
    PEXA_PROPERTY(bool, isStoriesLoading, setIsStoriesLoading);
    PEXA_PROPERTY(bool, isSectionsLoading, setIsSectionsLoading);
    PEXA_PROPERTY(bool, isFavoritesLoaded, setIsFavoritesLoaded);
    PEXA_PROPERTY(bool, isScrolling, setIsScrolling);
    // While set, the notes store button's label has no width.
    PEXA_PROPERTY(bool, isStoreLabelCollapsed, setIsStoreLabelCollapsed) = false;
    // The entry animation of the store button's label, handed over by the button.
    Q_PROPERTY(QObject *storeLabelAnimationController READ storeLabelAnimationController WRITE
                   setStoreLabelAnimationController NOTIFY storeLabelAnimationControllerChanged)
    Q_PROPERTY(bool showThirdLevel READ showThirdLevel WRITE setShowThirdLevel NOTIFY showThirdLevelChanged)
    Q_PROPERTY(bool showSearchBar READ showSearchBar WRITE setShowSearchBar NOTIFY showSearchBarChanged)
    PEXA_PROPERTY(int, firstLevelIndex, setFirstLevelIndex);
    PEXA_PROPERTY(int, secondLevelIndex, setSecondLevelIndex);
    PEXA_PROPERTY(int, thirdLevelIndex, setThirdLevelIndex);
    PEXA_PROPERTY(int, tempFirstLevelIndex, setTempFirstLevelIndex);
    PEXA_PROPERTY(int, tempSecondLevelIndex, setTempSecondLevelIndex);
    PEXA_PROPERTY(int, tempThirdLevelIndex, setTempThirdLevelIndex);
    PEXA_PROPERTY(int, pageIndex, setPageIndex);
    PEXA_PROPERTY(int, selectedAttendance, setSelectedAttendance);
    Q_PROPERTY(QVariantList sections READ sectionMaps NOTIFY sectionsChanged)
    // The payload's single values (status, slides, coupons, stories); its rows are the models below.
    Q_PROPERTY(QVariantMap homeData READ homeMap NOTIFY homeDataChanged)
    // The home rows. A countdown tick, a heart, a cart mark or a follow changes
    // the row it concerns; a payload with other rows replaces them. Courses and
    // packages carry the card roles (student/catalogue/CardRoles.h).
    Q_PROPERTY(RecordListModel *homeCourses READ homeCourses CONSTANT)
    // Packages with the role `remainingTime` too (seconds, -1 without a countdown).
    Q_PROPERTY(RecordListModel *homePackages READ homePackages CONSTANT)
    Q_PROPERTY(RecordListModel *homeTeachers READ homeTeachers CONSTANT)
    Q_PROPERTY(RecordListModel *homeSubscriptions READ homeSubscriptions CONSTANT)
    // The see-all teacher list.
    Q_PROPERTY(RecordListModel *teacherList READ teacherList CONSTANT)
    // The teacher profile's single values; its courses are `teacherCourses`.
    Q_PROPERTY(QVariantMap teachersDetails READ teachersDetailsMap NOTIFY teachersDetailsChanged)
    // The teacher profile's courses and the favourite courses, with the card roles.
    Q_PROPERTY(RecordListModel *teacherCourses READ teacherCourses CONSTANT)
    Q_PROPERTY(RecordListModel *favoriteCourses READ favoriteCourses CONSTANT)
    // The followed teachers of the favourites: an accepted unfollow takes its row out.
    Q_PROPERTY(RecordListModel *favoriteTeachers READ favoriteTeachers CONSTANT)
    // The favourite lectures with the roles of their cards (the favourites layout's view and `itemId`).
    Q_PROPERTY(RecordListModel *favoriteLectures READ favoriteLectures CONSTANT)
    // The attendance options of the add-ons picker, with the role `chosen` (the
    // option at `selectedAttendance`), which a choice changes in its rows.
    Q_PROPERTY(RecordListModel *attendanceList READ attendanceList CONSTANT)
    Q_PROPERTY(QVariantList seenStories READ seenStoryList WRITE setSeenStoryList NOTIFY seenStoriesChanged)
    // The favourites besides their courses and teachers (lectures, sub-courses).
    Q_PROPERTY(QVariantMap favorite READ favoriteMap NOTIFY favoriteChanged)
    // The scroll view of the home list (a Flickable); the home page attaches it.
    Q_PROPERTY(QObject *scrollController READ scrollController WRITE setScrollController NOTIFY scrollControllerChanged)

public:
    explicit HomeController(QObject *parent = nullptr);
    ~HomeController() override;

    void onInit() override;

    // Loads the category tree; a transport failure goes on to the caller after
    // the flag is lowered and the positions restored.
    QCoro::Task<> getSections();
    // The three positions from the stored selections.
    void initLevelsIndex();
    // Drops the tree (not reloaded).
    void clearSections();
    // A tree read elsewhere; the positions follow the stored selections.
    void setSections(const QList<models::category::Sections> &sections);

    // Creates the visitor's guest token once, or loads the stored one.
    QCoro::Task<> guestCreate();
    QCoro::Task<> getTeachers();
    QCoro::Task<> getTeacherDetails(qint64 id, bool fromCartFav = false);
    // Loads the home payload, sets the badges and starts the package countdowns.
    QCoro::Task<> getHome(bool fromCartFav = false, bool fromNotesStore = false);

    Q_INVOKABLE void listeningToScrollOffset();
    Q_INVOKABLE void onSelectAttendance(int position) override;

    // A pick on any level; starts the matching operation and returns at once.
    void onchangeLevelFilter(Levels level, int position, FilterType filterType = FilterType::All,
                             bool fromNotes = false, bool seeAll = false);
    // QML passes the enums as their numbers.
    Q_INVOKABLE void changeLevel(int level, int position, int filterType = 0, bool fromNotes = false,
                                 bool seeAll = false);
    QCoro::Task<> onChangeFirstLevelValue(int position, bool fromNotes = false);
    QCoro::Task<> onChangeSecondLevelValue(int position, bool fromNotes = false);
    QCoro::Task<> onChangeThirdLevelValue(int position, FilterType filterType = FilterType::All, bool fromNotes = false,
                                          bool seeAll = false);
    // The two-step level picker of the home search bar and the notes store's level bar.
    QCoro::Task<> pickLevels(bool fromNotes = false);
    Q_INVOKABLE void openLevelPicker(bool fromNotes = false);
    // The picker body's address, for the dialog frame.
    static QString levelSheetSource();

    QCoro::Task<> changeStorySeenStatus(int id);
    QCoro::Task<> getSeenStoriesLocalStorage();
    Q_INVOKABLE void markStorySeen(int id);
    Q_INVOKABLE bool isStorySeen(int id) const;

    const QList<models::category::Sections> &sections() const { return m_sections; }
    QVariantList sectionMaps() const;
    // The payload as loaded, with the rows as they are now.
    models::home::Home homeData() const;
    QVariantMap homeMap() const;
    RecordListModel *homeCourses() { return &m_courseRow; }
    RecordListModel *homePackages() { return &m_packageRow; }
    RecordListModel *homeTeachers() { return &m_teacherRow; }
    RecordListModel *homeSubscriptions() { return &m_subscriptionRow; }
    const QList<models::home::Teachers> &teachers() const { return m_teacherList.records(); }
    RecordListModel *teacherList() { return &m_teacherList; }
    // The teacher profile as loaded, with its courses as they are now.
    models::notification::TeachersDetails teachersDetails() const;
    QVariantMap teachersDetailsMap() const { return m_teachersDetails.toMap(); }
    RecordListModel *teacherCourses() { return &m_teacherCourses; }
    RecordListModel *favoriteCourses() { return &m_favoriteCourses; }
    RecordListModel *favoriteTeachers() { return &m_favoriteTeachers; }
    RecordListModel *favoriteLectures() { return &m_favoriteLectures; }
    const QList<models::home::AddOn> &attendances() const override { return m_attendanceList.records(); }
    RecordListModel *attendanceList() override { return &m_attendanceList; }
    void setAttendances(const QList<models::home::AddOn> &addOns);
    // The attendance options (ids 0 and -1) of a course's add-ons, in their
    // order, with none chosen: what the add-ons picker offers.
    void addAttendances(const QList<models::home::AddOn> &addOns) override;
    void addAttendancesForCourse(const models::course_details::CourseDetails &course);
    const QList<std::optional<int>> &seenStories() const { return m_seenStories; }
    void setSeenStories(const QList<std::optional<int>> &ids);
    QVariantList seenStoryList() const;
    void setSeenStoryList(const QVariantList &ids);
    QObject *scrollController() const { return m_scrollController; }
    void setScrollController(QObject *view);

    // A home load is under way (cleared by a load that brought a payload).
    bool isReloadingHome() const { return m_isReloadingHome; }
    // The time left of the package at `position` of the current payload; none
    // when it has no countdown.
    std::optional<std::chrono::seconds> remainingTime(int position) const;
    // Seconds left, or -1 without a countdown.
    Q_INVOKABLE int remainingSeconds(int position) const;
    // Countdowns of the current payload still ticking.
    int runningCountdowns() const;

    // ---- Cart (HomeCart.cpp) ----
    QCoro::Task<bool> addToCartNew(qint64 id, int type, QObject *context, QString name,
                                   CartOptions options = {}) override;
    QCoro::Task<bool> removeFromCart(qint64 id, int type, CartOptions options = {}) override;
    // For pages: started without waiting; `options` holds the named values by their names.
    Q_INVOKABLE void addToCart(qint64 id, int type, const QString &name, const QVariantMap &options = {});
    Q_INVOKABLE void removeCartItem(qint64 id, int type, const QVariantMap &options = {});
    // The alert's "Clear Cart Then Add": the refused add again, confirmed.
    Q_INVOKABLE void confirmOtherUniversity(qint64 id, int type, const QString &name, const QVariantMap &options);

    // ---- Favourites (HomeCart.cpp) ----
    QCoro::Task<> getFavorites(bool withoutloader = false);
    // Flips a favourite on the server; kind "course", "sub_course" or "lecture".
    // True when the server accepted the change.
    QCoro::Task<bool> favorites(QString id, QString kind, int favoriteValue = 0) override;
    // Follow and unfollow are one request; sent once, a retry would flip it back.
    // True when the server accepted the change (HomeCatalogue.cpp).
    QCoro::Task<bool> followingTeacher(qint64 id, bool fromFav = false);
    // The favourites page's start: a load with the placeholder up.
    Q_INVOKABLE void loadFavorites();
    Q_INVOKABLE void toggleFavorite(qint64 id, const QString &kind, int favoriteValue = 0);
    Q_INVOKABLE void toggleFollow(qint64 id, bool fromFav = false);
    // The favourites as loaded, with the courses as they are now.
    models::category::Favorite favorite() const;
    void setFavorite(models::category::Favorite f);
    QVariantMap favoriteMap() const { return m_favorite.toMap(); }
    void setTeachersDetails(models::notification::TeachersDetails d);
    void setHomeData(models::home::Home h);

    // ---- Catalogue cards and the teacher profile (HomeCatalogue.cpp) ----
    // The attendance options of a home course card's add-ons.
    void addAttendances(const models::home::Course &course);
    // A course card's image: the locked-course sheet for a locked or blocked
    // course, else the course page.
    Q_INVOKABLE void openCourse(const QVariantMap &course, bool fromHome, bool fromFav, bool fromseeAll);
    // A course card's cart button; `origin` holds fromhome, fromFav, fromseeAll, fromTeach.
    Q_INVOKABLE void courseCartTap(const QVariantMap &course, const QVariantMap &origin);
    QCoro::Task<bool> courseCart(QVariantMap course, CartOptions origin);
    // A package card's cart button, or the details dialog's (`detailsDialog`).
    Q_INVOKABLE void packageCartTap(const QVariantMap &package, bool detailsDialog = false);
    QCoro::Task<bool> onTapAddToCart(QVariantMap package, bool detailsDialog = false);
    // The package details dialog; its button runs the package's cart action.
    Q_INVOKABLE void openDetails(const QVariantMap &package);
    // The package details dialog over the current page; its cart button runs
    // `onAddOrRemove`. Gives the dialog's id.
    static int showNoteDetails(std::function<void()> onAddOrRemove, const QVariantMap &package);
    // The home's store button: "/NotesStore" on top; when it closes, the home
    // reloads without its loading state and closes its own panel.
    Q_INVOKABLE void openNotesStore();
    QObject *storeLabelAnimationController() const { return m_storeLabelAnimation; }
    void setStoreLabelAnimationController(QObject *animation);
    // The teacher profile page.
    Q_INVOKABLE void openTeacher(qint64 id, const QString &name, const QString &prePage = {});
    Q_INVOKABLE void loadTeacherDetails(qint64 id);

    // ---- Teacher boxes (teacher/HomeTeachers.cpp) ----
    // An accepted follow: that teacher's mark in the records of the feed and of the teacher list.
    void noteFollowing(qint64 id, bool following);

    // ---- Stories (HomeStories.cpp) ----
    // Tells the server that the free preview of a live story file ended; true
    // when it answered with success.
    QCoro::Task<bool> liveStoryStoppedApi(int id);
    // A story bubble: opens the story pages on that group.
    Q_INVOKABLE void onTapStory(int index);
    Q_INVOKABLE void onPageChanged(int page);
    // Whether the bubble of group `id` is drawn as watched.
    Q_INVOKABLE bool getIsOpened(int id) const;
    int storyGroupCount() const { return int(m_home.stories.size()); }
    // A closed subscribe dialog: the held payload's file starts with no preview left.
    void endStoryPreview(int group, int file);

    // ---- Level bar and panel (HomePanel.cpp; the panel is the LevelPanel) ----
    // The panel's animation target: true while it shows (or fades in), false while it fades out.
    Q_PROPERTY(bool panelShown READ panelShown NOTIFY panelShownChanged)
    Q_PROPERTY(QVariantList panelSubjects READ panelSubjects NOTIFY sectionsChanged)
    Q_PROPERTY(QVariantMap chosenSecondLevel READ chosenSecondLevel NOTIFY levelChoiceChanged)
    Q_PROPERTY(QVariantMap chosenSubject READ chosenSubject NOTIFY levelChoiceChanged)
    // The panel's fade and slide.
    static constexpr std::chrono::milliseconds kPanelAnimation = LevelPanel::kPanelAnimation;
    static constexpr std::chrono::seconds kPanelAutoClose = LevelPanel::kPanelAutoClose;
    bool panelShown() const { return m_panel.panelShown(); }
    bool showThirdLevel() const { return m_panel.showThirdLevel(); }
    void setShowThirdLevel(bool show) { m_panel.setShowThirdLevel(show); }
    bool showSearchBar() const { return m_panel.showSearchBar(); }
    void setShowSearchBar(bool show) { m_panel.setShowSearchBar(show); }
    // The panel was created: it plays forward once.
    Q_INVOKABLE void attachPanel();
    // Each animates the panel after the caller flipped its flag, then re-arms the auto-close.
    Q_INVOKABLE void showHideThirdLevel();
    Q_INVOKABLE void showHideSearchBar();
    // Arms the 15 s auto-close.
    Q_INVOKABLE void resetValues();
    bool panelTimerArmed() const { return m_panel.panelTimerArmed(); }
    // The bar's taps.
    Q_INVOKABLE void onSearchButton();
    Q_INVOKABLE void onSubjectBox();
    Q_INVOKABLE void onSecondLevelBox();
    // The subject box for any panel (the home's, the notes store's): ignored while
    // the home reloads; the provisional indexes copied; the panel flipped only
    // with more than one subject. True when it flipped.
    bool subjectBoxTap(LevelPanel &panel);
    // A subject of the panel, of the see-all strip or of the notes store's strip
    // (`fromNotes`: the store reloads too); taps ignored by the count rule.
    Q_INVOKABLE bool onSubjectTap(int position, int filterType = 0, bool seeAll = false, bool fromNotes = false);
    // The home's own panel, for the search row that closes it.
    LevelPanel &levelPanel() { return m_panel; }
    // The subjects of the chosen second level; empty when the tree does not hold it.
    QVariantList panelSubjects() const;
    int subjectCount() const;
    QVariantMap chosenSecondLevel() const;
    QVariantMap chosenSubject() const;
Q_SIGNALS:
    void panelShownChanged();
    void showThirdLevelChanged();
    void showSearchBarChanged();
    void levelChoiceChanged();

public:
    // ---- end of the level panel ----

Q_SIGNALS:
    void sectionsChanged();
    void homeDataChanged();
    void teachersChanged();
    void teachersDetailsChanged();
    void attendancesChanged();
    void seenStoriesChanged();
    void favoriteChanged();
    void scrollControllerChanged();
    void storeLabelAnimationControllerChanged();
    // Any load of this controller ended: watchers of the whole controller redraw.
    void changed();
    // The reload step's hook for the notes store (NotesStoreController.onRefreshList).
    void notesStoreReloadRequested();
    // Catalogue cards: a finished toggle or cart change and whether the server took it.
    void followFinished(qint64 id, bool accepted);
    void favoriteFinished(qint64 id, const QString &kind, bool accepted);
    void cartFinished(qint64 id, int type, bool accepted);
    void teacherDetailsLoaded();

private Q_SLOTS:
    void followScrolling();

private:
    struct ReloadLists
    {
        bool courses = false;
        bool packages = false;
        bool teachers = false;
    };

    // The payload's rows into the models, and their countdowns.
    void showRows(models::home::Home &payload);
    void startCountdowns();
    // An accepted change anywhere: the rows that show the item change in place.
    void followCartMark(int type, qint64 id, bool inCart);
    void followFavourite(int type, qint64 id, bool value);
    void clearCartMarks();
    // The home request and the payload it brings; getHome reports its failure.
    QCoro::Task<> loadHomePayload();
    void commitLevels(bool all);
    void reloadAfterPick(ReloadLists lists, bool fromNotes, bool seeAll);
    QString levelQuery() const;
    bool hasOneSecondLevel(int first) const;

    QList<models::category::Sections> m_sections;
    // The payload without its rows, which live in the models.
    models::home::Home m_home;
    RecordList<models::home::Course> m_courseRow{1000};
    RecordList<models::home::Package> m_packageRow{1000};
    RecordList<models::home::Teachers> m_teacherRow{1000};
    RecordList<models::home::MySubscriptions> m_subscriptionRow{1000};
    PackageCountdowns::Board m_countdowns;
    bool m_homeLoaded = false;
    bool m_isReloadingHome = false;
    RecordList<models::home::Teachers> m_teacherList{1000};
    // Without its courses, which live in m_teacherCourses.
    models::notification::TeachersDetails m_teachersDetails;
    RecordList<models::home::Course> m_teacherCourses{1000};
    RecordList<models::home::AddOn> m_attendanceList{1000};
    QList<std::optional<int>> m_seenStories;
    QPointer<QObject> m_scrollController;
    QMetaObject::Connection m_scrollWatch;
    LevelPanel m_panel;

    // Cart and favourites
    void applyPackageMarks(const QJsonObject &data);
    // Without its courses and teachers, which live in the lists.
    models::category::Favorite m_favorite;
    RecordList<models::home::Course> m_favoriteCourses{1000};
    RecordList<models::category::Teacher> m_favoriteTeachers{1000};
    RecordList<models::course_details::SubCourseLecture> m_favoriteLectures{1000};
    // Catalogue cards
    int m_detailsDialog = 0;
    QPointer<QObject> m_storeLabelAnimation;
};
