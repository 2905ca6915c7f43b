-- Every update and delete of the table fails.
create trigger noWrite before update on evtListTable begin select raise(abort, 'refused'); end;
create trigger noDelete before delete on evtListTable begin select raise(abort, 'refused'); end;
