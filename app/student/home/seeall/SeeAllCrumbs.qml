import QtQuick
import Pexa
import Pexa.Student.Home

// The teachers' see-all bar with its crumbs. Its own file, loaded only for
// that list: a bound component of the page cannot be built by its Loader.
CusAppbar {
    property SeeAllState seeAll: null
    fromHome: false
    prePage: seeAll ? seeAll.sectionTitle : undefined
    pre2Page: seeAll ? seeAll.unvTitle : undefined
}
