# Embeds Qt's own Russian translations (qtbase_ru.qm of the same Qt major version, from Debian's
# qt6-translations-l10n or qttranslations5-l10n) into a program as the resource :/qt-translations/qtbase_ru.qm, which
# toolkit::LoadQtTranslations takes first. For a program that has no Qt translations folder
# beside it: the static Windows build. Without the file, the program still builds and shows
# Qt's dialogs in English.
set(CROSSWORD_QT_RUSSIAN_QM "" CACHE FILEPATH "qtbase_ru.qm to embed (found when empty)")
option(CROSSWORD_EMBED_QT_TRANSLATIONS "Embed qtbase_ru.qm in the programs"
       ${crossword_embed_qt_translations_default})

function(crossword_embed_qt_translations target)
    if(NOT CROSSWORD_EMBED_QT_TRANSLATIONS)
        return()
    endif()
    set(qm "${CROSSWORD_QT_RUSSIAN_QM}")
    if(NOT qm)
        find_file(CROSSWORD_FOUND_QTBASE_RU qtbase_ru.qm
                  PATHS "${CROSSWORD_WINDOWS_DEPS}/translations"
                        /usr/share/qt${CROSSWORD_QT_MAJOR}/translations
                  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
        set(qm "${CROSSWORD_FOUND_QTBASE_RU}")
    endif()
    if(NOT qm OR NOT EXISTS "${qm}")
        message(STATUS "${target}: qtbase_ru.qm not found, Qt's dialogs stay in English")
        return()
    endif()
    set(copy "${CMAKE_CURRENT_BINARY_DIR}/qt-translations/qtbase_ru.qm")
    configure_file("${qm}" "${copy}" COPYONLY)
    crossword_add_resources(${target} qt_translations
        PREFIX /qt-translations
        BASE "${CMAKE_CURRENT_BINARY_DIR}/qt-translations"
        FILES "${copy}")
endfunction()
