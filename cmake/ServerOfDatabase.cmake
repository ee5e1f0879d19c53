# The server whose services (the security service that keeps the server
# accounts) the program uses: the host named in its database connection
# string, so that a package built for another machine's database does not
# write its users' accounts to the machine it runs on.
#
#   host:/path/Cvl.fdb            -> host
#   host/3051:/path/Cvl.fdb       -> host/3051
#   inet://host:3051//path/Cvl.fdb -> host/3051
#   /path/Cvl.fdb, C:\Cvl.fdb      -> localhost (a database on this machine)
function(corvadel_server_of_database database out)
  set(server localhost)
  if(database MATCHES "^inet[46]?://([^/:]+)(:([0-9]+))?/")
    set(server "${CMAKE_MATCH_1}")
    if(CMAKE_MATCH_3)
      string(APPEND server "/${CMAKE_MATCH_3}")
    endif()
  elseif(database MATCHES "^([^:/\\\\]+(/[0-9A-Za-z_-]+)?):.")
    set(host "${CMAKE_MATCH_1}")
    # A single letter before the colon is a Windows drive, not a host.
    if(NOT host MATCHES "^[A-Za-z]$")
      set(server "${host}")
    endif()
  endif()
  set(${out} "${server}" PARENT_SCOPE)
endfunction()
