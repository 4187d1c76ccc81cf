# Run by the install once the quizzes are in place: with QUIZ_EXAM_GROUP set, each of
# QUIZ_INSTALLED_PROGRAMS becomes set-group-ID to that group, mode 2755. The group is
# changed first, because a change of group clears the set-group-ID bit.
if(NOT QUIZ_EXAM_GROUP STREQUAL "")
  foreach(program IN LISTS QUIZ_INSTALLED_PROGRAMS)
    set(path "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${QUIZ_INSTALLED_FOLDER}/${program}")
    message(STATUS "Set-group-ID ${QUIZ_EXAM_GROUP}: ${path}")
    execute_process(COMMAND chgrp -- "${QUIZ_EXAM_GROUP}" "${path}" RESULT_VARIABLE failed)
    if(NOT failed EQUAL 0)
      message(FATAL_ERROR "${path} cannot be given the group ${QUIZ_EXAM_GROUP}: it must exist "
                          "(groupadd --system ${QUIZ_EXAM_GROUP}) and the install must run as root")
    endif()
    file(CHMOD "${path}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
         WORLD_READ WORLD_EXECUTE SETGID)
  endforeach()
endif()
