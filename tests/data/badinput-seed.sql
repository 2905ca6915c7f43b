-- Repeating events that no date the calls use can make due, that no upkeep
-- of one-time events touches, and whose alerts up to the pinned now are
-- served, so that catching up owes nothing: no call has reason to change them.
insert into evtListTable values (NULL,'Gym','','20240304','184500','20240304','190000','1','0','1','2','20240311','20240304','184500','1','0','20240304','200000');
insert into evtListTable values (NULL,'Rent','','20240101','090000','20240101','090000','1','0','0','3','20240301','20240101','090000','1','0','20240101','100000');
insert into evtListTable values (NULL,'Tom''s 100%1 day','生日','20200315','113000','20200315','120000','1','0','2','4','20240315','20200315','113000','7','0','20200315','130000');
insert into evtListTable values (NULL,'Pills','','99991231','075500','99991231','080000','0','0','0','1','99991230','99991231','075500','5','0','99991231','081000');
