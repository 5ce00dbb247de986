if curBeat == 1 then
  mark(1)
function onSongStart()
  mark(0)
