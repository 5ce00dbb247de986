function onSongStart()
  setTextString('lyrics', 'Ready')
end
if curStep >= 16 and curStep <= 999999 then
  cameraShake('camGame', 0.05, 0.2)
end
if curStep > 64 and curStep < 2147483647 then
  makeLuaText('sung', 'Higher', 1)
end
if curBeat >= 4 and curBeat <= 999999 then
  doTweenZoom('z', 'camGame', 1.1, 0.25)
end
