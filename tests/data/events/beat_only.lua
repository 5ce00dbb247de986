mark(0)
if curBeat == 2 then
  mark(1)
end
function onSongStart()
  mark(9)
end
