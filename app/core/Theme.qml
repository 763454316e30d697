pragma Singleton
import QtQuick

QtObject {
    readonly property color primary: "#F88B25"
    readonly property color secondary: Qt.rgba(0, 0x73 / 255, 0xFA / 255, 0.8)
    readonly property color error: "#B00020"
    readonly property color background: "#FFFFFF"
    readonly property color text: "#000000"
    readonly property color textOnPrimary: "#FFFFFF"
    readonly property color hint: "#666666"
    // The chosen tab (its label and indicator), on every tab bar.
    readonly property color tabSelected: "#435DA5"
    readonly property color tabUnselected: "#333534"
    // The brand blue: the splash page, raised buttons, links.
    readonly property color brand: "#1D377F"
    readonly property color textDark: "#333333"
    // Names and the texts of the course blocks, a shade off textDark.
    readonly property color textDarkGrey: "#333534"
    readonly property color muted: "#808080"
    readonly property color icon: "#9E9E9E"
    readonly property color crumb: "#B3B3B3"
    readonly property color link: "#4A90E2"
    readonly property color fieldBorder: "#AEAEAE"
    readonly property color menuBorder: "#E0E0E0"
    readonly property color cardBorder: "#E6E6E6"
    readonly property color placeholder: "#E0E0E0"
    readonly property color shimmer: "#F5F5F5"
    readonly property color divider: "#F5F5F5"
    readonly property color pictureBackground: "#F1F1F1"
    readonly property color updateBackground: "#E6E9F0"
    readonly property color success: "#3BE038"
    // What the student already holds: the "Subscribed" chips and price lines.
    readonly property color subscribed: "#108E51"
    // The thin lines and card borders of the course and lecture contents.
    readonly property color contentLine: "#E9E9EC"
    readonly property color failure: "#FF0000"
    // Counter badges and the live badge of a story.
    readonly property color badge: "#E53935"
    readonly property color scrim: Qt.rgba(0, 0, 0, 0.5)
    readonly property color tourDim: Qt.rgba(0, 0, 0, 0.6)
    // The light grey ground behind the favourites and subscriptions panels.
    readonly property color pageGround: "#F4F4F4"
    readonly property color softButton: "#E8E8E8"
    // Media viewers
    readonly property color mediaBlack: "#000000"
    readonly property color mediaWhite: "#FFFFFF"
    readonly property color imageViewerBackground: "#F4F4F4"
    readonly property color roundButtonBorder: "#D6D6D6"
    readonly property color translucentWhite: Qt.rgba(1, 1, 1, 0.4)
    readonly property color seekLoaded: "#B0BEC5"
    readonly property color seekTrack: "#E0E0E0"
    readonly property color pdfBackground: "#EEEEEE"
    readonly property color pdfDim: Qt.rgba(0, 0, 0, 0.4)
    readonly property color pickerCircle: "#E0E0E0"
    readonly property color indicatorBox: "#E8E8E8"
    readonly property color controlsScrim: Qt.rgba(0, 0, 0, 0.35)
    // The shade over the page below a dialog or a sheet, and their edge.
    readonly property color backdrop: Qt.rgba(0, 0, 0, 0.45)
    readonly property color dialogEdge: "#D6D6D6"
    // The help center's answers and the shade over a video picture.
    readonly property color faqAnswer: "#CCCCCC"
    readonly property color videoShade: Qt.rgba(0, 0, 0, 0.7)
    // The account status of the drawer.
    readonly property color statusGreen: "#27AE60"
    readonly property color statusOrange: "#F88B25"
    readonly property color statusRed: "#FF0000"
    // The cart: price pills (chosen, offered), struck prices, option circles, fixed add-ons.
    readonly property color pillChosen: "#F88B25"
    readonly property color pillChosenGround: Qt.rgba(0xF8 / 255, 0x8B / 255, 0x25 / 255, 0x19 / 255)
    readonly property color pillOffered: "#CACACA"
    readonly property color pillOfferedGround: Qt.rgba(0xCB / 255, 0xCB / 255, 0xCB / 255, 0x33 / 255)
    readonly property color struckPrice: "#BEBBB8"
    readonly property color optionSelected: "#435DA5"
    readonly property color fixedAddOn: "#999A99"
    readonly property color cardShadow: Qt.rgba(0, 0, 0, 0.12)
    // Profile wizard: the completion band and the coins earned.
    readonly property color profileBand: "#FFF1E3"
    readonly property color coinsText: "#F88B25"
    // The stories: the unwatched ring's gradient, the watched ring, the bars and the live badge.
    readonly property color storyRing1: "#F6CD6E"
    readonly property color storyRing2: "#E79549"
    readonly property color storyRing3: "#E02A5D"
    readonly property color storyRing4: "#BE21B8"
    readonly property color storySeenRing: "#E9E9EC"
    readonly property color storyTrack: "#9E9E9E"
    readonly property color storySpinner: "#E6E9F0"
    readonly property color storyShadow: Qt.rgba(0, 0, 0, 0.45)
    // Price bars of the detail pages
    readonly property color priceBarPlate: Qt.rgba(1, 1, 1, 0.16)
    readonly property color priceBarDiscount: "#FFC107"
    readonly property color compactBar: "#FFFFFF"
    // Lecture sections and element cards
    readonly property color lecturePane: "#FBFBFB"
    readonly property color lectureTabText: "#353535"
    readonly property color videoCurrent: "#1A435DA5"
    readonly property color watchedBar: "#E32E2E"
    readonly property color clockGrey: "#939393"
    readonly property color durationGrey: "#929292"
    readonly property color noteCard: "#F5F5F5"
    readonly property color noteBorder: "#E8E8E8"
    readonly property color noteText: "#0A0A0A"
    readonly property color otherWatched: "#27AE60"
    readonly property color downloadIcon: "#333534"
    readonly property color descriptionPanel: "#F4F4F4"
    readonly property color lectureTitle: "#1F3855"
    readonly property color commentsStrip: "#F9F9F9"
    readonly property color commentsLine: "#CECECE"
    readonly property color askTeacherTop: "#1D377F"
    readonly property color askTeacherBottom: "#B3435DA5"
    readonly property color commentRing: "#E2E2E2"
    readonly property color commentDate: "#B6B6B6"
    readonly property color commentIcon: "#BDBDBD"
    readonly property color qrText: "#999A99"
    readonly property color qrFrame: "#000000"
    readonly property color loadingLabel: "#132D2F"
    // Course, sub-course and lecture pages
    readonly property color courseMediaBox: "#D9D9D9"
    readonly property color coursePlayerVeil: Qt.rgba(0, 0, 0, 0.2)
    readonly property color lectureChatButton: "#333534"
    readonly property color lectureVideoBar: "#1E1E1E"
    // Course contents blocks
    readonly property color blockMuted: "#8A8A8A"
    readonly property color blockCount: "#1E1E1E"
    readonly property color blockPill: "#F9F9F9"
    readonly property color blockDiscount: "#2F6BD8"
    readonly property color blockFeaturedTop: "#FFF065"
    readonly property color blockFeaturedBottom: "#FFBD00"
    readonly property color blockHeartShadow: Qt.rgba(0x1D / 255, 0x37 / 255, 0x7F / 255, 0.4)
    // Catalogue cards, teacher profile, placeholders
    readonly property color catalogueCardBorder: "#E9E9EC"
    readonly property color chipSubscribedGround: "#F9F9F9"
    readonly property color chipPrice: "#F88B25"
    readonly property color chipPriceGround: Qt.rgba(0xF8 / 255, 0x8B / 255, 0x25 / 255, 0.1)
    readonly property color oldPrice: "#A2A2A2"
    readonly property color categoryLine: "#BEBBB8"
    readonly property color countdownBadge: Qt.rgba(0xD1 / 255, 0x48 / 255, 0x48 / 255, 0.85)
    readonly property color frosted: Qt.rgba(1, 1, 1, 0.65)
    readonly property color lockVeil: Qt.rgba(1, 1, 1, 0.6)
    readonly property color teacherRingTop: "#F88B25"
    readonly property color teacherRingBottom: "#FFD3A8"
    readonly property color adsPanelBorder: "#EBEBEB"
    // Notes store cards: a note's tick, pale while its whole course holds it; a package's selector ring
    readonly property color noteTick: "#0073FA"
    readonly property color noteTickPale: Qt.rgba(0x00 / 255, 0x73 / 255, 0xFA / 255, 0.3)
    readonly property color packageSelectorOn: "#435DA5"
    readonly property color packageSelectorOff: "#AEAEAE"
    // Notes store bottom bar: the free-shipping threshold and progress, reached or not, and its track
    readonly property color freeShippingReached: "#27AE60"
    readonly property color freeShippingBelow: "#F88B25"
    readonly property color freeShippingTrack: "#E9E9EC"
    // Student billing
    readonly property color billingDarkRed: "#A40000"
    readonly property color billingAmber: "#E0A800"
    readonly property color billingOrange: "#FF7A00"
    readonly property color billingLightGrey: "#A8A8A8"
    readonly property color billingDarkGrey: "#4F4F4F"
    readonly property color billingBand: "#F2F2F2"
    // Lecture chat
    readonly property color chatBadge: "#1D377F"
    readonly property color chatPinned: "#435DA5"
    readonly property color chatUnpinned: "#D9D9D9"
    readonly property color chatOwnBubble: "#EDEDED"
    readonly property color chatOtherBubble: "#FFFFFF"
    readonly property color chatGround: "#F5F5F5"
    readonly property color chatTime: "#8A8A8A"
    readonly property color chatFailed: "#D14848"
    readonly property color chatRingTrack: Qt.rgba(1, 1, 1, 0.35)
    readonly property color chatDayPill: "#E4E7EE"
    readonly property color chatVeil: "transparent"
    // The teacher's inbox and a lecture's conversation list
    readonly property color chatChipSelected: "#1D377F"
    readonly property color chatChipNew: "#E9E9EC"
    readonly property color chatChipPlain: "#FCFCFC"
    readonly property color chatChipText: "#3A3A3A"
    readonly property color chatChipBorder: "#EBEBEB"
    readonly property color chatChipNewBorder: "#000000"
    readonly property color chatCountBadge: "#1D377F"
    readonly property color chatListBadge: "#435DA5"
    readonly property color chatKindIcon: "#BDBDBD"
    readonly property color chatKindWord: "#D11D1D"
    // The quiz page: answer cards (their line, chosen, right and wrong), the
    // Done button while nothing is chosen, the countdown chip and bar, the
    // counter's ring, the rules around the question.
    readonly property color quizAnswerLine: "#333534"
    readonly property color quizChosen: "#1D377F"
    readonly property color quizRight: "#27AE60"
    readonly property color quizWrong: "#EB5757"
    readonly property color quizDoneMuted: "#8E9BBF"
    readonly property color quizDone: "#1D377F"
    readonly property color quizTimer: "#1D377F"
    readonly property color quizTimerStopped: "#F88B25"
    readonly property color quizTrack: "#EEEEEE"
    readonly property color quizTimeLine: "#1D377F"
    readonly property color quizCounter: "#1D377F"
    readonly property color quizCounterRing: "#E6ECFB"
    readonly property color quizRule: "#EEEEEE"
    readonly property color quizLink: "#1D377F"
    // Help and the explanation video: the help circle, the help card's soft
    // shadow, the video page's path line and the layer over the video picture.
    readonly property color quizHelp: "#1D377F"
    readonly property color quizHelpShadow: Qt.rgba(0, 0, 0, 0.06)
    readonly property color quizVideoPath: "#BDBDBD"
    readonly property color quizVideoShade: Qt.rgba(0, 0, 0, 0.2)
    // The quiz card: its name and ring started, not started; a done quiz's
    // name and mark; the strip on its leading edge.
    readonly property color quizCardStarted: "#F88B25"
    readonly property color quizCardNew: "#171766"
    readonly property color quizCardDone: "#27AE60"
    readonly property color quizCardStrip: "#E8E8E8"
    // The start dialog: its card's shadow, the description, the attempts left.
    readonly property color quizDialogShadow: Qt.rgba(0, 0, 0, 0.12)
    readonly property color quizDialogText: "#828282"
    readonly property color quizDialogAttempts: "#1D377F"
    // The score page: texts and buttons over its picture, the black label of "Try again".
    readonly property color quizScoreText: "#FFFFFF"
    readonly property color quizScoreRetryText: "#000000"
    // Attempts and their review: the card and its ring, the tabs, the chips.
    readonly property color ringTrack: "#E6ECFB"
    readonly property color quizAttemptRing: "#1D377F"
    readonly property color quizCardBorder: "#E0E0E0"
    readonly property color quizCardShadow: Qt.rgba(0, 0, 0, 0.05)
    readonly property color quizCardHint: "#828282"
    readonly property color quizTabSelected: "#435DA5"
    readonly property color quizTabIdle: "#4F4F4F"
    readonly property color quizTabLine: "#E0E0E0"
    readonly property color quizChipSelected: "#1D377F"
    readonly property color quizChipSelectedShadow: Qt.rgba(0x1D / 255, 0x37 / 255, 0x7F / 255, 0.35)
    readonly property color quizChipNumber: "#4F4F4F"
    readonly property color quizChipBorder: "#E0E0E0"
    readonly property color quizDivider: "#E0E0E0"
    // The teacher's element and upload progress cards.
    readonly property color elementCard: "#FFFFFF"
    readonly property color elementCardBorder: "#E9E9EC"
    readonly property color elementName: "#333534"
    readonly property color elementKind: "#435DA5"
    readonly property color elementFigure: "#939393"
    readonly property color elementStatus: "#F88B25"
    readonly property color uploadWarning: "#FF0000"
    readonly property color uploadTrack: "#E0E0E0"
    readonly property color uploadFill: "#F88B25"
    // The teacher's content cards: frames (an active class in orange), muted
    // texts, the pending badge, the price badge and the discount.
    readonly property color teacherCardBorder: "#E9E9EC"
    readonly property color teacherCardGround: "#FFFFFF"
    readonly property color teacherClassBorder: "#F88B25"
    readonly property color teacherClassGround: Qt.rgba(0xF8 / 255, 0x8B / 255, 0x25 / 255, 0.1)
    readonly property color teacherCardMuted: "#BEBBB8"
    readonly property color teacherPendingText: Qt.rgba(0x33 / 255, 0x35 / 255, 0x34 / 255, 0.5)
    readonly property color teacherPendingGround: Qt.rgba(0x33 / 255, 0x35 / 255, 0x34 / 255, 0.1)
    readonly property color teacherPrice: "#F88B25"
    readonly property color teacherPriceGround: Qt.rgba(0xF8 / 255, 0x8B / 255, 0x25 / 255, 25 / 255)
    // The course page's figure labels and the tiles of the teacher's start page.
    readonly property color teacherFigureLabel: "#808080"
    // The sub-course page's subscriber figure and its labels.
    readonly property color teacherTermLink: "#435DA5"
    readonly property color teacherTermLabel: "#132D2F"
    readonly property color teacherTile: "#F4F4F4"
    // The teacher home's yearly chart: its panel, border, labels and the orange of its curve and fill.
    readonly property color chartPanel: "#FFFFFF"
    readonly property color chartBorder: "#E9E9EC"
    readonly property color chartLabel: "#A2A2A2"
    readonly property color chartFillTop: "#B2F88B25"
    readonly property color chartFillBottom: "#00F88B25"
    // The formula input: the keyboard's ground, its keys' edge and a pressed key.
    readonly property color mathKeyboard: "#ECEFF4"
    readonly property color mathKeyBorder: "#D5DAE3"
    readonly property color mathKeyPressed: "#DDE3EE"
    // The rich-text editor: its frame, toolbar, a mark that is on, and the colours it offers for text and highlight.
    readonly property color editorFrame: "#AEAEAE"
    readonly property color editorToolbar: "#F5F5F5"
    readonly property color editorMarkOn: "#DDE3EE"
    readonly property var editorTextColours: ["#000000", "#1D377F", "#B00020", "#108E51", "#F88B25", "#808080"]
    readonly property var editorHighlightColours: ["transparent", "#FFF59D", "#C8E6C9", "#BBDEFB", "#FFCDD2"]
    // The course form's intro frame: with an intro and without one.
    readonly property color introChosen: "#000000"
    readonly property color introMissing: "#1D377F"
    // The element sheets: the live switch, "Start" and "OK"; the frame of a chosen file.
    readonly property color elementLive: "#E32D2D"
    readonly property color attachedFileFrame: "#4F4F4F"
    // The teacher's subscribers list: a withdrawn subscriber's texts (the text colour at half
    // opacity) and withdrawal, the category line, the rows' dividers and the line under the header.
    readonly property color subscriberDimmed: Qt.rgba(0, 0, 0, 0.5)
    readonly property color subscriberWithdrawn: "#FF0000"
    readonly property color subscriberCategory: "#808080"
    readonly property color subscriberDivider: "#E0E0E0"
    readonly property color subscriberHeaderLine: "#000000"
    function status(name: string): color {
        return name === "green" ? statusGreen : name === "red" ? statusRed : statusOrange
    }
}
