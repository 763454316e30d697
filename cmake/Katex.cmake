# The math view's typesetting: KaTeX from Debian's libjs-katex and its fonts
# (fonts-katex), taken into the resources at configure time beside our page,
# all under ":/katex/". Nothing of it is fetched at run time.
set(PEXA_KATEX_DIR /usr/share/javascript/katex CACHE PATH "KaTeX's folder (Debian's libjs-katex)")

function(pexa_add_katex target page_dir)
    set(dir ${PEXA_KATEX_DIR})
    foreach(f katex.min.js katex.min.css)
        if(NOT EXISTS ${dir}/${f})
            message(FATAL_ERROR "${dir}/${f} is missing: install the Debian package libjs-katex "
                "(and fonts-katex), see scripts/packages.txt")
        endif()
    endforeach()
    # Every face the style sheet names (woff2, woff and ttf): the web view takes the
    # first it reads and falls back to the next, and a file missing from the
    # resources would hold the page's load.
    file(READ ${dir}/katex.min.css css)
    string(REGEX MATCHALL "url\\(fonts/[A-Za-z0-9_-]+\\.(woff2|woff|ttf)\\)" refs "${css}")
    list(REMOVE_DUPLICATES refs)
    if(NOT refs)
        message(FATAL_ERROR "${dir}/katex.min.css names no fonts: is libjs-katex whole?")
    endif()
    set(staged ${CMAKE_CURRENT_BINARY_DIR}/katex)
    set(files ${staged}/katex.min.js ${staged}/katex.min.css)
    configure_file(${dir}/katex.min.js ${staged}/katex.min.js COPYONLY)
    configure_file(${dir}/katex.min.css ${staged}/katex.min.css COPYONLY)
    foreach(ref IN LISTS refs)
        string(REGEX REPLACE "^url\\((.*)\\)$" "\\1" font "${ref}")
        if(NOT EXISTS ${dir}/${font})
            message(FATAL_ERROR "${dir}/${font} is missing: install the Debian package fonts-katex "
                "(see scripts/packages.txt)")
        endif()
        configure_file(${dir}/${font} ${staged}/${font} COPYONLY)
        list(APPEND files ${staged}/${font})
    endforeach()
    file(GLOB page_files RELATIVE ${page_dir} CONFIGURE_DEPENDS ${page_dir}/*)
    foreach(f IN LISTS page_files)
        configure_file(${page_dir}/${f} ${staged}/${f} COPYONLY)
        list(APPEND files ${staged}/${f})
    endforeach()
    qt_add_resources(${target} pexa_katex PREFIX /katex BASE ${staged} FILES ${files})
endfunction()
