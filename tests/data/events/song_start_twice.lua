function onSongStart()
  mark(0)
end
if curStep >= 4 and curStep <= 4 then
  mark(1)
end
if curBeat == 2 then
  mark(2)
end
