function onSongStart()
  setTextString('lyrics', 'Hello, world')
  doTweenZoom('z', 'camGame', 1.2, 0.5)
end
if curBeat == 1 then
  triggerEvent('Change Character', 'opponent', 'Orin')
end
