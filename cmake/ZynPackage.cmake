# The Debian package of the suite, made by CPack from the install rules; tools/package builds
# it in a release build installed under /usr and checks it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zyn-suite)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The Zyn suite developers")
set(CPACK_PACKAGE_CONTACT "The Zyn suite developers <developers@zynsuite.net>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER ${CPACK_PACKAGE_CONTACT})
set(CPACK_DEBIAN_PACKAGE_SECTION editors)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "script library manager with a plain-text editor")
set(CPACK_PACKAGE_DESCRIPTION
  "The Zyn suite keeps a library of source scripts and edits plain text.\n"
  "\n"
  "The Script Manager (scripts) keeps scripts with their name, description,\n"
  "revision, date, script type and source text, with lists, forms, locators,\n"
  "a text search, import and export and printed reports.\n"
  "\n"
  "ZynEdit is a multiple-document plain-text editor with word wrap, undo,\n"
  "key tables, bookmarks, search and replace, split views and printing.\n"
  "URLGO hands an address to the desktop's open action, and ZynHelp shows\n"
  "the suite's help pages.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
# The shared libraries the programs link come from dpkg-shlibdeps; Qt's platform plugin for
# X11 is part of libqt6gui6 on Debian 12. One need it cannot see: URLGO starts xdg-open.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "xdg-utils")
# The reports print in Liberation Sans and Liberation Mono; without them they fall back to
# the desktop's fonts, with other widths. Qt's own catalogues give its standard buttons and
# dialogs the user's language, as the suite's catalogue gives the rest.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2, qt6-translations-l10n")
# The programs ship stripped, their debug symbols in zyn-suite-dbgsym (found by build id).
# CPack's own stripping would leave nothing for that package: the DEB generator takes the
# symbols out of the unstripped programs and strips them itself.
set(CPACK_STRIP_FILES OFF)
set(CPACK_DEBIAN_DEBUGINFO_PACKAGE ON)
include(CPack)
